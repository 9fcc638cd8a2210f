<?xml version="1.0" encoding="UTF-8"?>
<!-- OPENREP.XML (openrepdata): one row per 公開用成果品ファイル情報 with its files. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../common.xsl"/>

  <xsl:variable name="title" select="'公開用成果品管理ファイル（OPENREP.XML）'"/>

  <xsl:template match="公開用成果品ファイル情報" mode="section">
    <xsl:if test="not(preceding-sibling::公開用成果品ファイル情報[1])">
      <h2>公開用成果品ファイル情報</h2>
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="../公開用成果品ファイル情報"/>
        <xsl:with-param name="columns"
                        select="'公開用成果品名|公開用成果品副題|公開用成果品ファイル名|その他の項目|'"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="公開用成果品ファイル情報" mode="list-row">
    <tr>
      <td><xsl:value-of select="公開用成果品名"/></td>
      <td><xsl:value-of select="公開用成果品副題"/></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="公開用成果品ファイル名"/></xsl:call-template></td>
      <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::公開用成果品名 or self::公開用成果品副題 or self::公開用成果品ファイル名)]"/></xsl:call-template></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
