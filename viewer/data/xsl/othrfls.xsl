<?xml version="1.0" encoding="UTF-8"?>
<!-- OTHRFLS.XML (OTHERFILES): one row per その他電子情報. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="common.xsl"/>

  <xsl:variable name="title" select="'その他の地質・土質調査成果管理ファイル（OTHRFLS.XML）'"/>

  <xsl:template match="その他電子情報" mode="section">
    <xsl:if test="not(preceding-sibling::その他電子情報[1])">
      <h2>その他電子情報</h2>
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="../その他電子情報"/>
        <xsl:with-param name="columns"
                        select="'電子データファイル名|電子データ用ソフトウェア名|電子データファイル内容|その他コメント|その他の項目|'"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="その他電子情報" mode="list-row">
    <tr>
      <td><xsl:apply-templates select="電子データファイル名" mode="value"/></td>
      <td><xsl:value-of select="電子データ用ソフトウェア名"/></td>
      <td><xsl:value-of select="電子データファイル内容"/></td>
      <td><xsl:value-of select="その他コメント"/></td>
      <td>
        <xsl:call-template name="rest">
          <xsl:with-param name="nodes" select="*[not(self::電子データファイル名 or self::電子データ用ソフトウェア名 or self::電子データファイル内容 or self::その他コメント)]"/>
        </xsl:call-template>
      </td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
