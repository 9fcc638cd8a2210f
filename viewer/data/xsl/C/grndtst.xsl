<?xml version="1.0" encoding="UTF-8"?>
<!-- The same sheet serves construction and design sets. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../grndtst.xsl"/>
</xsl:stylesheet>
