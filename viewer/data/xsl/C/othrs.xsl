<?xml version="1.0" encoding="UTF-8"?>
<!-- OTHRS.XML (othrsdata): per sub-folder, one row per その他資料情報 with its original files. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../common.xsl"/>

  <xsl:variable name="title" select="'その他管理ファイル（OTHRS.XML）'"/>

  <xsl:template match="サブフォルダ情報" mode="section">
    <h2>
      <xsl:value-of select="その他サブフォルダ名"/>
      <xsl:if test="string(その他サブフォルダ日本語名)">
        <xsl:text>　</xsl:text>
        <xsl:value-of select="その他サブフォルダ日本語名"/>
      </xsl:if>
    </h2>
    <xsl:call-template name="list">
      <xsl:with-param name="entries" select="その他資料情報"/>
      <xsl:with-param name="columns"
                      select="'資料名|シリアル番号|オリジナルファイル名|オリジナルファイル日本語名|作成ソフトバージョン情報|オリジナルファイル内容|その他の項目|'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="その他資料情報" mode="list-row">
  <tr>
    <td><xsl:value-of select="資料名"/></td>
    <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="オリジナルファイル情報/シリアル番号"/></xsl:call-template></td>
    <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="オリジナルファイル情報/オリジナルファイル名"/></xsl:call-template></td>
    <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="オリジナルファイル情報/オリジナルファイル日本語名"/></xsl:call-template></td>
    <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="オリジナルファイル情報/オリジナルファイル作成ソフトバージョン情報"/></xsl:call-template></td>
    <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="オリジナルファイル情報/オリジナルファイル内容"/></xsl:call-template></td>
    <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::資料名 or self::オリジナルファイル情報)]"/></xsl:call-template></td>
  </tr>
  </xsl:template>
</xsl:stylesheet>
