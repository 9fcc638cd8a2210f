<?xml version="1.0" encoding="UTF-8"?>
<!-- BORING.XML (BORING, DTD versions 1.50 and 2.00): one row per ボーリング情報 with its three files. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="common.xsl"/>

  <xsl:variable name="title" select="'地質情報管理ファイル（BORING.XML）'"/>

  <xsl:template name="degrees">
    <xsl:param name="angle"/>
    <xsl:if test="$angle">
      <xsl:value-of select="concat($angle/*[1], '°', $angle/*[2], '′', $angle/*[3], '″')"/>
    </xsl:if>
  </xsl:template>

  <xsl:template match="ボーリング情報" mode="section">
    <xsl:if test="not(preceding-sibling::ボーリング情報[1])">
      <h2>ボーリング情報</h2>
      <xsl:call-template name="list">
        <xsl:with-param name="entries" select="../ボーリング情報"/>
        <xsl:with-param name="columns"
                        select="concat('ボーリング名|ボーリング連番|経度|緯度|測地系|孔口標高|',
                                       '総削孔長・掘進長|柱状図区分|ボーリング交換用データ|電子柱状図|電子簡略柱状図|その他の項目|')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="ボーリング情報" mode="list-row">
    <tr>
      <td><xsl:value-of select="ボーリング名"/></td>
      <td><xsl:value-of select="ボーリング連番"/></td>
      <td><xsl:call-template name="degrees"><xsl:with-param name="angle" select="経度"/></xsl:call-template></td>
      <td><xsl:call-template name="degrees"><xsl:with-param name="angle" select="緯度"/></xsl:call-template></td>
      <td><xsl:value-of select="測地系"/></td>
      <td><xsl:value-of select="孔口標高"/></td>
      <td><xsl:value-of select="総削孔長 | 掘進長"/></td>
      <td><xsl:value-of select="柱状図区分"/></td>
      <td><xsl:apply-templates select="ボーリング交換用データ/ボーリング交換用データファイル名" mode="value"/></td>
      <td><xsl:apply-templates select="電子柱状図/電子柱状図ファイル名" mode="value"/></td>
      <td><xsl:apply-templates select="電子簡略柱状図/電子簡略柱状図ファイル名" mode="value"/></td>
      <td>
        <xsl:call-template name="rest">
          <xsl:with-param name="nodes" select="*[not(self::ボーリング名 or self::ボーリング連番 or self::経度 or self::緯度 or self::測地系 or self::孔口標高 or self::総削孔長 or self::掘進長 or self::柱状図区分 or self::ボーリング交換用データ or self::電子柱状図 or self::電子簡略柱状図)]"/>
        </xsl:call-template>
      </td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
