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
      <table class="list">
        <tr>
          <th>測量区域番号</th><th>測量区域名</th><th>西側境界座標経度</th><th>東側境界座標経度</th>
          <th>北側境界座標緯度</th><th>南側境界座標緯度</th><th>その他の項目</th>
        </tr>
        <xsl:for-each select="../場所情報">
          <tr>
            <td><xsl:value-of select="測量区域番号"/></td>
            <td><xsl:value-of select="測量区域名"/></td>
            <td><xsl:value-of select="西側境界座標経度"/></td>
            <td><xsl:value-of select="東側境界座標経度"/></td>
            <td><xsl:value-of select="北側境界座標緯度"/></td>
            <td><xsl:value-of select="南側境界座標緯度"/></td>
            <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::測量区域番号 or self::測量区域名 or self::西側境界座標経度 or self::東側境界座標経度 or self::北側境界座標緯度 or self::南側境界座標緯度)]"/></xsl:call-template></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>

  <xsl:template match="測量情報" mode="section">
    <xsl:if test="not(preceding-sibling::測量情報[1])">
      <h2>測量情報</h2>
      <table class="list">
        <tr>
          <th>測量区分</th><th>測量細区分</th><th>測量記録フォルダパス名</th><th>測量成果フォルダパス名</th>
          <th>その他データフォルダパス名</th><th>測量区域No</th><th>測量成果検定証明書等のファイル名</th><th>その他の項目</th>
        </tr>
        <xsl:for-each select="../測量情報">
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
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
