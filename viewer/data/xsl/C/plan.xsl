<?xml version="1.0" encoding="UTF-8"?>
<!-- PLAN.XML (plandata): one row per 施工計画書情報 with its original files. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../common.xsl"/>

  <xsl:variable name="title" select="'施工計画書管理ファイル（PLAN.XML）'"/>

  <xsl:template match="施工計画書情報" mode="section">
    <xsl:if test="not(preceding-sibling::施工計画書情報[1])">
      <h2>施工計画書情報</h2>
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="../施工計画書情報"/>
        <xsl:with-param name="columns"
                        select="concat('シリアル番号|施工計画書名称|オリジナルファイル名|',
                                       'オリジナルファイル日本語名|作成ソフトバージョン情報|オリジナルファイル内容|その他の項目|')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="施工計画書情報" mode="list-row">
    <xsl:variable name="files" select="*[contains(name(), 'オリジナルファイル情報')]"/>
    <tr>
      <td><xsl:value-of select="シリアル番号"/></td>
      <td><xsl:value-of select="施工計画書名称"/></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/施工計画書オリジナルファイル名"/></xsl:call-template></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/施工計画書オリジナルファイル日本語名"/></xsl:call-template></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/施工計画書オリジナルファイル作成ソフトバージョン情報"/></xsl:call-template></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/オリジナルファイル内容"/></xsl:call-template></td>
      <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::シリアル番号 or self::施工計画書名称 or contains(name(), 'オリジナルファイル情報'))]"/></xsl:call-template></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
