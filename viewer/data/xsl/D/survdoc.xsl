<?xml version="1.0" encoding="UTF-8"?>
<!-- SURV_DOC.XML (surveydocdata): one row per ドキュメント情報. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../common.xsl"/>

  <xsl:variable name="title" select="'ドキュメント管理ファイル（SURV_DOC.XML）'"/>

  <xsl:template match="ドキュメント情報" mode="section">
    <xsl:if test="not(preceding-sibling::ドキュメント情報[1])">
      <h2>ドキュメント情報</h2>
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="../ドキュメント情報"/>
        <xsl:with-param name="columns"
                        select="concat('ドキュメント名称|ドキュメントファイル名|ドキュメントファイル形式|',
                                       'ドキュメントファイル名副題|ドキュメント作成ソフトウェア名|その他の項目|')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="ドキュメント情報" mode="list-row">
    <tr>
      <td><xsl:value-of select="ドキュメント名称"/></td>
      <td><xsl:apply-templates select="ドキュメントファイル名" mode="value"/></td>
      <td><xsl:value-of select="ドキュメントファイル形式"/></td>
      <td><xsl:value-of select="ドキュメントファイル名副題"/></td>
      <td><xsl:value-of select="ドキュメント作成ソフトウェア名"/></td>
      <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::ドキュメント名称 or self::ドキュメントファイル名 or self::ドキュメントファイル形式 or self::ドキュメントファイル名副題 or self::ドキュメント作成ソフトウェア名)]"/></xsl:call-template></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
