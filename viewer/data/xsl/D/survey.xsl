<?xml version="1.0" encoding="UTF-8"?>
<!-- SURVEY.XML (surveydata): its single values first, then the areas and the surveys as lists. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../common.xsl"/>

  <xsl:variable name="title" select="'測量情報管理ファイル（SURVEY.XML）'"/>

  <xsl:template name="summary">
    <table class="items summary"><xsl:apply-templates select="/*/*[not(*)]" mode="row"/></table>
  </xsl:template>

  <xsl:template match="/*/*[not(*)]" mode="section"/>

  <xsl:template match="場所情報" mode="section">
    <xsl:if test="not(preceding-sibling::場所情報[1])">
      <h2>場所情報</h2>
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="../場所情報"/>
        <xsl:with-param name="columns"
                        select="'測量区域番号|測量区域名|西側境界座標経度|東側境界座標経度|北側境界座標緯度|南側境界座標緯度|その他の項目|'"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="測量情報" mode="section">
    <xsl:if test="not(preceding-sibling::測量情報[1])">
      <h2>測量情報</h2>
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="../測量情報"/>
        <xsl:with-param name="columns"
                        select="concat('測量区分|測量細区分|測量記録フォルダパス名|測量成果フォルダパス名|',
                                       'その他データフォルダパス名|測量区域No|測量成果検定証明書等のファイル名|その他の項目|')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="場所情報" mode="list-row">
    <tr>
      <td><xsl:value-of select="測量区域番号"/></td>
      <td><xsl:value-of select="測量区域名"/></td>
      <td><xsl:value-of select="西側境界座標経度"/></td>
      <td><xsl:value-of select="東側境界座標経度"/></td>
      <td><xsl:value-of select="北側境界座標緯度"/></td>
      <td><xsl:value-of select="南側境界座標緯度"/></td>
      <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::測量区域番号 or self::測量区域名 or self::西側境界座標経度 or self::東側境界座標経度 or self::北側境界座標緯度 or self::南側境界座標緯度)]"/></xsl:call-template></td>
    </tr>
  </xsl:template>

  <xsl:template match="測量情報" mode="list-row">
    <tr>
      <td><xsl:value-of select="測量区分"/></td>
      <td><xsl:value-of select="測量細区分"/></td>
      <td><xsl:value-of select="測量記録フォルダパス名"/></td>
      <td><xsl:value-of select="測量成果フォルダパス名"/></td>
      <td><xsl:value-of select="その他データフォルダパス名"/></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="測量区域No"/></xsl:call-template></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="測量成果検定証明書等のファイル名"/></xsl:call-template></td>
      <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::測量区分 or self::測量細区分 or self::測量記録フォルダパス名 or self::測量成果フォルダパス名 or self::その他データフォルダパス名 or self::測量区域No or self::測量成果検定証明書等のファイル名)]"/></xsl:call-template></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
