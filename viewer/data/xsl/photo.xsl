<?xml version="1.0" encoding="UTF-8"?>
<!-- PHOTO.XML (photodata): one row per 写真情報, with its reference drawings. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:quillmar="urn:varnel:quillmar" extension-element-prefixes="quillmar">
  <xsl:import href="common.xsl"/>

  <xsl:variable name="title" select="'写真管理ファイル（PHOTO.XML）'"/>

  <!-- A list of tens of thousands of photos: its page carries no whitespace between tags. -->
  <xsl:output indent="no"/>

  <xsl:template match="写真情報" mode="section">
    <xsl:if test="not(preceding-sibling::写真情報[1])">
      <h2>写真情報</h2>
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="../写真情報"/>
        <xsl:with-param name="columns"
                        select="concat('シリアル番号|写真ファイル名|写真ファイル日本語名|メディア番号|写真-大分類|写真区分|工種|種別|細別|',
                                       '写真タイトル|参考図ファイル名|参考図タイトル|撮影箇所|撮影年月日|代表写真|提出頻度写真|その他の項目|')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- Each photo's items are freed by the viewer once its row is drawn (quillmar:entry-row);
       nothing outside the row may hold them. Nothing outside it reads their paths either: the
       viewer gives a photo's items their `path` attributes as its row is drawn. A sheet that
       imports this one and reads them elsewhere says <quillmar:rows entries=""/> itself. -->
  <quillmar:rows entries="写真情報"/>
  <xsl:template match="写真情報" mode="list-row">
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
  </xsl:template>
</xsl:stylesheet>
