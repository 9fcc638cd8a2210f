<?xml version="1.0" encoding="UTF-8"?>
<!-- REGISTER.XML (registerdata): per sub-folder, one row per 台帳情報 with its files. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="common.xsl"/>

  <xsl:variable name="title" select="'台帳管理ファイル（REGISTER.XML）'"/>

  <xsl:template match="サブフォルダ情報" mode="section">
    <h2>
      <xsl:value-of select="台帳サブフォルダ名"/>
      <xsl:if test="string(台帳サブフォルダ日本語名)">
        <xsl:text>　</xsl:text>
        <xsl:value-of select="台帳サブフォルダ日本語名"/>
      </xsl:if>
    </h2>
    <xsl:call-template name="list">
      <xsl:with-param name="entries" select="台帳情報"/>
      <xsl:with-param name="columns"
                      select="concat('資料名|台帳管理区分-大分類|台帳管理区分-小分類|シリアル番号|施設名称|オリジナルファイル名|',
                                     'オリジナルファイル日本語名|作成ソフトバージョン情報|オリジナルファイル内容|着手前写真ファイル名|完成写真ファイル名|その他の項目|')"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="台帳情報" mode="list-row">
  <xsl:variable name="about" select="台帳資料情報"/>
  <tr>
    <td><xsl:value-of select="$about/資料名"/></td>
    <td><xsl:value-of select="$about/台帳管理区分-大分類"/></td>
    <td><xsl:value-of select="$about/台帳管理区分-小分類"/></td>
    <td><xsl:value-of select="$about/シリアル番号"/></td>
    <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$about/施設名称"/></xsl:call-template></td>
    <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="オリジナルファイル情報/オリジナルファイル名"/></xsl:call-template></td>
    <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="オリジナルファイル情報/オリジナルファイル日本語名"/></xsl:call-template></td>
    <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="オリジナルファイル情報/オリジナルファイル作成ソフトバージョン情報"/></xsl:call-template></td>
    <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="オリジナルファイル情報/オリジナルファイル内容"/></xsl:call-template></td>
    <td><xsl:apply-templates select="着手前写真ファイル名" mode="value"/></td>
    <td><xsl:apply-templates select="完成写真ファイル名" mode="value"/></td>
    <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::台帳資料情報 or self::オリジナルファイル情報 or self::着手前写真ファイル名 or self::完成写真ファイル名)] | $about/*[not(self::資料名 or self::台帳管理区分-大分類 or self::台帳管理区分-小分類 or self::シリアル番号 or self::施設名称)]"/></xsl:call-template></td>
  </tr>
  </xsl:template>
</xsl:stylesheet>
