<?xml version="1.0" encoding="UTF-8"?>
<!-- MEET.XML (meetdata): one row per 打合せ簿情報 with its related drawings and original files. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../common.xsl"/>

  <xsl:variable name="title" select="'打合せ簿管理ファイル（MEET.XML）'"/>

  <xsl:template match="打合せ簿情報" mode="section">
    <xsl:if test="not(preceding-sibling::打合せ簿情報[1])">
      <h2>打合せ簿情報</h2>
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="../打合せ簿情報"/>
        <xsl:with-param name="columns"
                        select="concat('シリアル番号|打合せ簿種類|打合せ簿名称|管理区分|関連資料|作成者|提出先|',
                                       '発行日付|受理日付|完了日付|オリジナルファイル名|オリジナルファイル日本語名|オリジナルファイル内容|その他の項目|')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="打合せ簿情報" mode="list-row">
    <xsl:variable name="files" select="*[contains(name(), 'オリジナルファイル情報')]"/>
    <tr>
      <td><xsl:value-of select="シリアル番号"/></td>
      <td><xsl:value-of select="打合せ簿種類"/></td>
      <td><xsl:value-of select="打合せ簿名称"/></td>
      <td><xsl:value-of select="管理区分"/></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="関連資料/*"/></xsl:call-template></td>
      <td><xsl:value-of select="作成者"/></td>
      <td><xsl:value-of select="提出先"/></td>
      <td><xsl:value-of select="発行日付"/></td>
      <td><xsl:value-of select="受理日付"/></td>
      <td><xsl:value-of select="完了日付"/></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/打合せ簿オリジナルファイル名"/></xsl:call-template></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/打合せ簿オリジナルファイル日本語名"/></xsl:call-template></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/オリジナルファイル内容"/></xsl:call-template></td>
      <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::シリアル番号 or self::打合せ簿種類 or self::打合せ簿名称 or self::管理区分 or self::関連資料 or self::作成者 or self::提出先 or self::発行日付 or self::受理日付 or self::完了日付 or contains(name(), 'オリジナルファイル情報'))]"/></xsl:call-template></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
