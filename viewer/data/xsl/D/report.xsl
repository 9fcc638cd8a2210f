<?xml version="1.0" encoding="UTF-8"?>
<!-- REPORT.XML (reportdata): one row per 報告書ファイル情報 with its original files. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../common.xsl"/>

  <xsl:variable name="title" select="'報告書管理ファイル（REPORT.XML）'"/>

  <xsl:template match="報告書ファイル情報" mode="section">
    <xsl:if test="not(preceding-sibling::報告書ファイル情報[1])">
      <h2>報告書ファイル情報</h2>
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="../報告書ファイル情報"/>
        <xsl:with-param name="columns"
                        select="concat('報告書名|報告書副題|報告書ファイル名|報告書ファイル日本語名|作成ソフトウェア名|',
                                       '設計項目|成果品項目|オリジナルファイル名|オリジナルファイル日本語名|その他の項目|')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="報告書ファイル情報" mode="list-row">
    <tr>
      <td><xsl:value-of select="報告書名"/></td>
      <td><xsl:value-of select="報告書副題"/></td>
      <td><xsl:apply-templates select="報告書ファイル名" mode="value"/></td>
      <td><xsl:value-of select="報告書ファイル日本語名"/></td>
      <td><xsl:value-of select="報告書ファイル作成ソフトウェア名"/></td>
      <td><xsl:value-of select="設計項目"/></td>
      <td><xsl:value-of select="成果品項目"/></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="報告書オリジナルファイル情報/報告書オリジナルファイル名"/></xsl:call-template></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="報告書オリジナルファイル情報/報告書オリジナルファイル日本語名"/></xsl:call-template></td>
      <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::報告書名 or self::報告書副題 or self::報告書ファイル名 or self::報告書ファイル日本語名 or self::報告書ファイル作成ソフトウェア名 or self::設計項目 or self::成果品項目 or self::報告書オリジナルファイル情報)]"/></xsl:call-template></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
