<?xml version="1.0" encoding="UTF-8"?>
<!-- COREPIC.XML (COREPICTURE): one row per デジタルコア写真情報. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="common.xsl"/>

  <xsl:variable name="title" select="'コア写真管理ファイル（COREPIC.XML）'"/>

  <xsl:template match="デジタルコア写真情報" mode="section">
    <xsl:if test="not(preceding-sibling::デジタルコア写真情報[1])">
      <h2>デジタルコア写真情報</h2>
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="../デジタルコア写真情報"/>
        <xsl:with-param name="columns"
                        select="concat('写真ファイル名|ボーリング名|ボーリング連番|コア上端深度|コア下端深度|',
                                       '撮影年月日|撮影時間|撮影日天候|撮影箇所|コア写真コメント|その他の項目|')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="デジタルコア写真情報" mode="list-row">
    <tr>
      <td><xsl:apply-templates select="写真ファイル名" mode="value"/></td>
      <td><xsl:value-of select="ボーリング名"/></td>
      <td><xsl:value-of select="ボーリング連番"/></td>
      <td><xsl:value-of select="コア上端深度"/></td>
      <td><xsl:value-of select="コア下端深度"/></td>
      <td><xsl:value-of select="撮影年月日"/></td>
      <td><xsl:value-of select="撮影時間"/></td>
      <td><xsl:value-of select="撮影日天候"/></td>
      <td><xsl:value-of select="撮影箇所"/></td>
      <td><xsl:value-of select="コア写真コメント"/></td>
      <td>
        <xsl:call-template name="rest">
          <xsl:with-param name="nodes" select="*[not(self::写真ファイル名 or self::ボーリング名 or self::ボーリング連番 or self::コア上端深度 or self::コア下端深度 or self::撮影年月日 or self::撮影時間 or self::撮影日天候 or self::撮影箇所 or self::コア写真コメント)]"/>
        </xsl:call-template>
      </td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
