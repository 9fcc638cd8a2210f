<?xml version="1.0" encoding="UTF-8"?>
<!--
  INDEX_C.XML, the management file of a construction-works medium (constdata, every DTD
  version). The party of the works is 請負者 in the first editions and 受注者 later.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../common.xsl"/>

  <xsl:variable name="title" select="'工事管理ファイル（INDEX_C.XML）'"/>

  <xsl:template name="summary">
    <xsl:variable name="works" select="/constdata/工事件名等"/>
    <xsl:variable name="basics" select="/constdata/基礎情報"/>
    <table class="summary">
      <xsl:call-template name="summary-row">
        <xsl:with-param name="label" select="'工事名称'"/>
        <xsl:with-param name="nodes" select="$works/工事名称"/>
      </xsl:call-template>
      <xsl:call-template name="summary-row">
        <xsl:with-param name="label" select="'発注年度'"/>
        <xsl:with-param name="nodes" select="$works/発注年度"/>
      </xsl:call-template>
      <xsl:call-template name="summary-row">
        <xsl:with-param name="label" select="'工事番号'"/>
        <xsl:with-param name="nodes" select="$works/工事番号"/>
      </xsl:call-template>
      <tr>
        <th>工期</th>
        <td>
          <xsl:value-of select="$works/工期開始日"/>
          <xsl:text> ～ </xsl:text>
          <xsl:value-of select="$works/工期終了日"/>
        </td>
      </tr>
      <xsl:call-template name="summary-row">
        <xsl:with-param name="label" select="'発注者'"/>
        <xsl:with-param name="nodes" select="/constdata/発注者情報/*[starts-with(name(), '発注者-')]"/>
      </xsl:call-template>
      <xsl:call-template name="summary-row">
        <xsl:with-param name="label" select="'受注者'"/>
        <xsl:with-param name="nodes" select="/constdata/受注者情報/*[contains(name(), '名')] | /constdata/請負者情報/請負者名"/>
      </xsl:call-template>
      <xsl:call-template name="summary-row">
        <xsl:with-param name="label" select="'適用要領基準'"/>
        <xsl:with-param name="nodes" select="$basics/適用要領基準"/>
      </xsl:call-template>
      <tr>
        <th>メディア番号</th>
        <td>
          <xsl:value-of select="$basics/メディア番号"/>
          <xsl:text>／</xsl:text>
          <xsl:value-of select="$basics/メディア総枚数"/>
        </td>
      </tr>
    </table>
  </xsl:template>
</xsl:stylesheet>
