<?xml version="1.0" encoding="UTF-8"?>
<!-- INDEX_D.XML, the management file of a design-work medium (gyomudata, every DTD version). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../common.xsl"/>

  <xsl:variable name="title" select="'業務管理ファイル（INDEX_D.XML）'"/>

  <xsl:template name="summary">
    <xsl:variable name="work" select="/gyomudata/業務件名等"/>
    <xsl:variable name="basics" select="/gyomudata/基礎情報"/>
    <table class="summary">
      <xsl:call-template name="summary-row">
        <xsl:with-param name="label" select="'業務名称'"/>
        <xsl:with-param name="nodes" select="$work/業務名称"/>
      </xsl:call-template>
      <xsl:call-template name="summary-row">
        <xsl:with-param name="label" select="'設計書コード'"/>
        <xsl:with-param name="nodes" select="$work/設計書コード"/>
      </xsl:call-template>
      <tr>
        <th>履行期間</th>
        <td>
          <xsl:value-of select="$work/履行期間-着手"/>
          <xsl:text> ～ </xsl:text>
          <xsl:value-of select="$work/履行期間-完了"/>
        </td>
      </tr>
      <xsl:call-template name="summary-row">
        <xsl:with-param name="label" select="'発注者'"/>
        <xsl:with-param name="nodes" select="/gyomudata/発注者情報/発注者機関事務所名"/>
      </xsl:call-template>
      <xsl:call-template name="summary-row">
        <xsl:with-param name="label" select="'受注者'"/>
        <xsl:with-param name="nodes" select="/gyomudata/受注者情報/受注者名"/>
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
