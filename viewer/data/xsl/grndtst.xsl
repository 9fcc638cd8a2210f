<?xml version="1.0" encoding="UTF-8"?>
<!-- GRNDTST.XML (GROUNDTEST): per site, its position, soil-test lists and tests. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="common.xsl"/>

  <xsl:variable name="title" select="'土質試験及び地盤調査管理ファイル（GRNDTST.XML）'"/>

  <xsl:template name="degrees">
    <xsl:param name="angle"/>
    <xsl:if test="$angle">
      <xsl:value-of select="concat($angle/*[1], '°', $angle/*[2], '′', $angle/*[3], '″')"/>
    </xsl:if>
  </xsl:template>

  <xsl:template match="地点情報" mode="section">
    <h2>
      <xsl:value-of select="地点名"/>
      <xsl:if test="string(フォルダ名)">
        <xsl:text>（</xsl:text><xsl:value-of select="フォルダ名"/><xsl:text>）</xsl:text>
      </xsl:if>
    </h2>
    <table class="items summary">
      <tr><th>ボーリング交換用データファイル名</th><td><xsl:apply-templates select="ボーリング交換用データファイル名" mode="value"/></td></tr>
      <tr><th>経度</th><td><xsl:call-template name="degrees"><xsl:with-param name="angle" select="位置情報/経度"/></xsl:call-template></td></tr>
      <tr><th>緯度</th><td><xsl:call-template name="degrees"><xsl:with-param name="angle" select="位置情報/緯度"/></xsl:call-template></td></tr>
      <tr><th>測地系</th><td><xsl:value-of select="位置情報/測地系"/></td></tr>
      <tr><th>標高</th><td><xsl:value-of select="位置情報/標高"/></td></tr>
      <tr><th>位置情報コメント</th><td><xsl:value-of select="位置情報/位置情報コメント"/></td></tr>
    </table>
    <xsl:if test="土質試験結果一覧表情報">
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="土質試験結果一覧表情報"/>
        <xsl:with-param name="columns"
                        select="'電子土質試験結果一覧表ファイル名|土質試験結果一覧表データファイル名|'"/>
      </xsl:call-template>
    </xsl:if>
    <xsl:if test="各種試験情報">
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="各種試験情報"/>
        <xsl:with-param name="columns"
                        select="concat('試験コード|試験名称|規格番号・基準番号|試料番号|試験深度|',
                                       '試験期間|試験者|データシート交換用データファイル名|電子データシートファイル名|デジタル試料供試体写真ファイル名|その他の項目|')"/>
      </xsl:call-template>
    </xsl:if>
    <xsl:call-template name="rest">
      <xsl:with-param name="nodes" select="*[not(self::地点名 or self::フォルダ名 or self::ボーリング交換用データファイル名 or self::位置情報 or self::土質試験結果一覧表情報 or self::各種試験情報)]"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="各種試験情報" mode="list-row">
    <tr>
      <td><xsl:value-of select="試験コード"/></td>
      <td><xsl:value-of select="試験名称"/></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="規格番号 | 基準番号"/></xsl:call-template></td>
      <td><xsl:value-of select="試料番号"/></td>
      <td><xsl:value-of select="試験上端深度"/><xsl:if test="string(試験下端深度)"><xsl:text>～</xsl:text><xsl:value-of select="試験下端深度"/></xsl:if></td>
      <td><xsl:value-of select="試験開始年月日"/><xsl:if test="string(試験終了年月日)"><xsl:text>～</xsl:text><xsl:value-of select="試験終了年月日"/></xsl:if></td>
      <td><xsl:value-of select="試験者"/></td>
      <td><xsl:apply-templates select="データシート交換用データファイル名" mode="value"/></td>
      <td><xsl:apply-templates select="電子データシートファイル名" mode="value"/></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="試料供試体写真情報/デジタル試料供試体写真ファイル名"/></xsl:call-template></td>
      <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::試験コード or self::試験名称 or self::規格番号 or self::基準番号 or self::試料番号 or self::試験上端深度 or self::試験下端深度 or self::試験開始年月日 or self::試験終了年月日 or self::試験者 or self::データシート交換用データファイル名 or self::電子データシートファイル名)] | 試料供試体写真情報/*[not(self::デジタル試料供試体写真ファイル名)]"/></xsl:call-template></td>
    </tr>
  </xsl:template>

  <xsl:template match="土質試験結果一覧表情報" mode="list-row">
    <tr>
      <td><xsl:apply-templates select="電子土質試験結果一覧表ファイル名" mode="value"/></td>
      <td><xsl:apply-templates select="土質試験結果一覧表データファイル名" mode="value"/></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
