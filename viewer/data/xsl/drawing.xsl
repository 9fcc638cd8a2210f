<?xml version="1.0" encoding="UTF-8"?>
<!--
  The drawing management files (drawingdata of DRAWING.XML, DRAWINGS.XML, DRAWINGF.XML):
  the common part as items, one row per 図面情報 with its SAF and raster files. The page
  takes the title of the file shown.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="common.xsl"/>

  <xsl:template match="図面情報" mode="section">
    <xsl:if test="not(preceding-sibling::図面情報[1])">
      <h2>図面情報</h2>
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="../図面情報"/>
        <xsl:with-param name="columns"
                        select="concat('図面名|図面ファイル名|作成者名|作成ソフトウェア名|縮尺|図面番号|',
                                       '対象工種-数値|SXFのバージョン|SAFファイル名|ラスタファイル名|格納サブフォルダ|その他の項目|')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="図面情報" mode="list-row">
    <tr>
      <td><xsl:value-of select="図面名"/></td>
      <td><xsl:apply-templates select="図面ファイル名" mode="value"/></td>
      <td><xsl:value-of select="作成者名"/></td>
      <td><xsl:value-of select="図面ファイル作成ソフトウェア名"/></td>
      <td><xsl:value-of select="縮尺"/></td>
      <td><xsl:value-of select="図面番号"/></td>
      <td><xsl:value-of select="対象工種-数値"/></td>
      <td><xsl:value-of select="SXFのバージョン"/></td>
      <td><xsl:apply-templates select="SAFファイル名" mode="value"/></td>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="ラスタファイル/ラスタファイル名"/></xsl:call-template></td>
      <td><xsl:value-of select="格納サブフォルダ"/></td>
      <td>
        <xsl:call-template name="rest">
          <xsl:with-param name="nodes" select="*[not(self::図面名 or self::図面ファイル名 or self::作成者名 or self::図面ファイル作成ソフトウェア名 or self::縮尺 or self::図面番号 or self::対象工種-数値 or self::SXFのバージョン or self::SAFファイル名 or self::ラスタファイル or self::格納サブフォルダ)]"/>
        </xsl:call-template>
      </td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
