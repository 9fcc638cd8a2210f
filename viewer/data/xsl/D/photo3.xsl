<?xml version="1.0" encoding="UTF-8"?>
<!--
  PHOTO.XML of DTD version 03, the edition before PHOTO05: laid out like the later one;
  whatever its structure holds beyond that is shown by the common templates.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../photo.xsl"/>

  <xsl:variable name="title" select="'写真管理ファイル（PHOTO.XML、DTDバージョン03）'"/>
</xsl:stylesheet>
