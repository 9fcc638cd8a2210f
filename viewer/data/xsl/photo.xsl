<?xml version="1.0" encoding="UTF-8"?>
<!-- PHOTO.XML (photodata): one row per 写真情報, with its reference drawings. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:quillmar="urn:varnel:quillmar" extension-element-prefixes="quillmar">
  <xsl:import href="common.xsl"/>

  <xsl:variable name="title" select="'写真管理ファイル（PHOTO.XML）'"/>

  <xsl:template match="写真情報" mode="section">
    <xsl:if test="not(preceding-sibling::写真情報[1])">
      <h2>写真情報</h2>
      <table class="list">
        <tr>
          <th>シリアル番号</th><th>写真ファイル名</th><th>写真ファイル日本語名</th><th>メディア番号</th>
          <th>写真-大分類</th><th>写真区分</th><th>工種</th><th>種別</th><th>細別</th><th>写真タイトル</th>
          <th>参考図ファイル名</th><th>参考図タイトル</th><th>撮影箇所</th><th>撮影年月日</th>
          <th>代表写真</th><th>提出頻度写真</th><th>その他の項目</th>
        </tr>
        <!-- Each photo's items are freed by the viewer once its row is drawn (quillmar:entry-row);
             nothing outside the row may hold them. -->
        <xsl:for-each select="../写真情報">
          <quillmar:entry-row>
            <xsl:variable name="file" select="写真ファイル情報"/>
            <xsl:variable name="kind" select="撮影工種区分"/>
            <tr>
              <td><xsl:value-of select="$file/シリアル番号"/></td>
              <td><xsl:apply-templates select="$file/写真ファイル名" mode="value"/></td>
              <td><xsl:value-of select="$file/写真ファイル日本語名"/></td>
              <td><xsl:value-of select="$file/メディア番号"/></td>
              <td><xsl:value-of select="$kind/写真-大分類"/></td>
              <td><xsl:value-of select="$kind/写真区分"/></td>
              <td><xsl:value-of select="$kind/工種"/></td>
              <td><xsl:value-of select="$kind/種別"/></td>
              <td><xsl:value-of select="$kind/細別"/></td>
              <td><xsl:value-of select="$kind/写真タイトル"/></td>
              <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="付加情報/参考図ファイル名"/></xsl:call-template></td>
              <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="付加情報/参考図タイトル"/></xsl:call-template></td>
              <td><xsl:value-of select="撮影情報/撮影箇所"/></td>
              <td><xsl:value-of select="撮影情報/撮影年月日"/></td>
              <td><xsl:value-of select="代表写真"/></td>
              <td><xsl:value-of select="提出頻度写真"/></td>
              <td>
                <xsl:call-template name="rest">
                  <xsl:with-param name="nodes" select="*[not(self::写真ファイル情報 or self::撮影工種区分 or self::付加情報 or self::撮影情報 or self::代表写真 or self::提出頻度写真)]"/>
                </xsl:call-template>
              </td>
            </tr>
          </quillmar:entry-row>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
