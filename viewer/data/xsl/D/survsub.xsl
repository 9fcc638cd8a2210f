<?xml version="1.0" encoding="UTF-8"?>
<!-- SURV_KTN.XML and the other result files of a survey kind (surveysubdata): one row per
     測量成果情報 with its result files. The page takes the title of the file shown. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../common.xsl"/>

  <xsl:template match="測量成果情報" mode="section">
    <xsl:if test="not(preceding-sibling::測量成果情報[1])">
      <h2>測量成果情報</h2>
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="../測量成果情報"/>
        <xsl:with-param name="columns"
                        select="concat('測量成果名称|測量区分フォルダ名|測量成果区分フォルダ名|測量細区分フォルダ名|',
                                       '測量成果ファイル名|測量成果ファイル副題|測量成果ファイル形式|メタデータファイル名|その他の項目|')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="測量成果情報" mode="list-row">
    <xsl:variable name="files" select="測量成果ファイル情報"/>
    <tr>
      <td><xsl:value-of select="測量成果名称"/></td>
      <td><xsl:value-of select="測量区分フォルダ名"/></td>
      <td><xsl:value-of select="測量成果区分フォルダ名"/></td>
      <td><xsl:value-of select="測量細区分フォルダ名"/></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/測量成果ファイル名"/></xsl:call-template></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/測量成果ファイル副題"/></xsl:call-template></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/測量成果ファイル形式"/></xsl:call-template></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/メタデータファイル名"/></xsl:call-template></td>
      <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::測量成果名称 or self::測量区分フォルダ名 or self::測量成果区分フォルダ名 or self::測量細区分フォルダ名 or self::測量成果ファイル情報)] | $files/*[not(self::測量成果ファイル名 or self::測量成果ファイル副題 or self::測量成果ファイル形式 or self::メタデータファイル名)]"/></xsl:call-template></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
