<?xml version="1.0" encoding="UTF-8"?>
<!-- SURV_DOC.XML (surveydocdata): one row per ドキュメント情報. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../common.xsl"/>

  <xsl:variable name="title" select="'ドキュメント管理ファイル（SURV_DOC.XML）'"/>

  <xsl:template match="ドキュメント情報" mode="section">
    <xsl:if test="not(preceding-sibling::ドキュメント情報[1])">
      <h2>ドキュメント情報</h2>
      <table class="list">
        <tr>
          <th>ドキュメント名称</th><th>ドキュメントファイル名</th><th>ドキュメントファイル形式</th>
          <th>ドキュメントファイル名副題</th><th>ドキュメント作成ソフトウェア名</th><th>その他の項目</th>
        </tr>
        <xsl:for-each select="../ドキュメント情報">
          <tr>
            <td><xsl:value-of select="ドキュメント名称"/></td>
            <td><xsl:apply-templates select="ドキュメントファイル名" mode="value"/></td>
            <td><xsl:value-of select="ドキュメントファイル形式"/></td>
            <td><xsl:value-of select="ドキュメントファイル名副題"/></td>
            <td><xsl:value-of select="ドキュメント作成ソフトウェア名"/></td>
            <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::ドキュメント名称 or self::ドキュメントファイル名 or self::ドキュメントファイル形式 or self::ドキュメントファイル名副題 or self::ドキュメント作成ソフトウェア名)]"/></xsl:call-template></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
