<?xml version="1.0" encoding="UTF-8"?>
<!--
  Templates every management-file sheet imports. A sheet sets $title (or takes the one of
  the file and its name the viewer gives), may put a summary
  first and may lay some parts out as lists through its own "section" templates; every
  other part is shown as a labelled table, so nothing the file holds is left out.
  An element naming a document that is on the medium carries a `path` attribute (added
  by the viewer) and becomes a link.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes" doctype-system="about:legacy-compat"/>

  <!-- The file shown and its name in the viewer's table, given by the viewer. A sheet that
       serves several files titles its page with them; without them, the document's name. -->
  <xsl:param name="managementFile" select="''"/>
  <xsl:param name="managementFileCaption" select="''"/>
  <xsl:variable name="title">
    <xsl:choose>
      <xsl:when test="$managementFileCaption != ''">
        <xsl:value-of select="concat($managementFileCaption, '（', $managementFile, '）')"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="name(/*)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:variable>

  <xsl:template match="/">
    <html lang="ja">
      <head>
        <title><xsl:value-of select="$title"/></title>
        <link rel="stylesheet" href="style.css"/>
      </head>
      <body>
        <h1><xsl:value-of select="$title"/></h1>
        <p class="version">
          <xsl:text>DTDバージョン </xsl:text>
          <xsl:value-of select="/*/@*[translate(name(), 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ') = 'DTD_VERSION'][string(.)][1]"/>
        </p>
        <xsl:call-template name="summary"/>
        <!-- Each name's parts together, numbered by their position among them: the
             siblings are looked through once per name, never once per part, so a page of
             many parts is drawn in time linear in them. The DTDs keep parts of one name
             together. -->
        <xsl:for-each select="/*/*[name(preceding-sibling::*[1]) != name()]">
          <xsl:variable name="name" select="name()"/>
          <xsl:if test="not(preceding-sibling::*[name() = $name])">
            <xsl:apply-templates select="../*[name() = $name]" mode="section"/>
          </xsl:if>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>

  <!-- Sheets that have one show the file's main values first. -->
  <xsl:template name="summary"/>

  <!-- One part of the file: a heading (numbered when the part repeats) and its items. -->
  <xsl:template match="*" mode="section">
    <h2>
      <xsl:value-of select="name()"/>
      <xsl:call-template name="number"/>
    </h2>
    <table class="items">
      <xsl:choose>
        <xsl:when test="*"><xsl:apply-templates select="*" mode="row"/></xsl:when>
        <xsl:otherwise><xsl:apply-templates select="." mode="row"/></xsl:otherwise>
      </xsl:choose>
    </table>
  </xsl:template>

  <!-- Called with the parts of the name as the current list. -->
  <xsl:template name="number">
    <xsl:if test="last() &gt; 1">
      <xsl:text>（</xsl:text>
      <xsl:value-of select="position()"/>
      <xsl:text>）</xsl:text>
    </xsl:if>
  </xsl:template>

  <xsl:template match="*" mode="row">
    <tr>
      <th><xsl:value-of select="name()"/></th>
      <td><xsl:apply-templates select="." mode="value"/></td>
    </tr>
  </xsl:template>

  <!-- The value of an element: a link to its document, its items, or its text. Chosen here
       rather than by patterns with predicates, which libxslt numbers against the node it
       matched last: a sheet that frees its drawn entries must leave no node behind there. -->
  <xsl:template match="*" mode="value">
    <xsl:choose>
      <xsl:when test="@path and not(*)"><a class="document" href="{@path}"><xsl:value-of select="."/></a></xsl:when>
      <xsl:when test="*"><table class="items nested"><xsl:apply-templates select="*" mode="row"/></table></xsl:when>
      <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Several values in one cell, one per line (file names of one entry and the like). -->
  <xsl:template name="values">
    <xsl:param name="nodes"/>
    <xsl:for-each select="$nodes">
      <xsl:if test="position() &gt; 1"><br/></xsl:if>
      <xsl:apply-templates select="." mode="value"/>
    </xsl:for-each>
  </xsl:template>

  <!-- The items of an entry that a list has no column for, as a small table. -->
  <xsl:template name="rest">
    <xsl:param name="nodes"/>
    <xsl:if test="$nodes">
      <table class="items nested"><xsl:apply-templates select="$nodes" mode="row"/></table>
    </xsl:if>
  </xsl:template>

  <!-- A list of many entries, one row each, under one heading row. Its rows stand in blocks,
       each a table of its own with the heading's column widths (style.css draws a block only
       when it is in sight, found or printed), so that a list of any length is drawn in time
       linear in its entries. A column is as wide as its heading, at least four characters
       (the first, which names the entry, twelve); longer values wrap within it.
       entries: the parts of one name of one element; columns: the headings, each ended by
       "|". The sheet draws the cells of an entry's row in the mode "list-row". -->
  <xsl:variable name="listBlock" select="200"/>

  <xsl:template name="list">
    <xsl:param name="entries"/>
    <xsl:param name="columns"/>
    <xsl:variable name="widths">
      <colgroup>
        <xsl:call-template name="list-widths"><xsl:with-param name="columns" select="$columns"/></xsl:call-template>
      </colgroup>
    </xsl:variable>
    <table class="list head">
      <xsl:copy-of select="$widths"/>
      <tr><xsl:call-template name="list-headings"><xsl:with-param name="columns" select="$columns"/></xsl:call-template></tr>
    </table>
    <!-- A block starts every $listBlock entries and wherever another part stands between two
         entries; each block's rows follow its first entry's siblings to its end. -->
    <xsl:for-each select="$entries">
      <xsl:if test="position() mod $listBlock = 1 or name(preceding-sibling::*[1]) != name()">
        <div class="rows">
          <table class="list rows">
            <xsl:copy-of select="$widths"/>
            <xsl:apply-templates select="." mode="list-block">
              <xsl:with-param name="position" select="position()"/>
            </xsl:apply-templates>
          </table>
        </div>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- The entry's row, then those of the entries after it up to the end of its block. The next
       entry is found as the nearest sibling, never by a search of the siblings: that keeps the
       list linear. -->
  <xsl:template match="*" mode="list-block">
    <xsl:param name="position"/>
    <xsl:variable name="next" select="following-sibling::*[1]"/>
    <xsl:apply-templates select="." mode="list-row"/>
    <xsl:if test="$position mod $listBlock != 0 and name($next) = name()">
      <xsl:apply-templates select="$next" mode="list-block">
        <xsl:with-param name="position" select="$position + 1"/>
      </xsl:apply-templates>
    </xsl:if>
  </xsl:template>

  <xsl:template name="list-headings">
    <xsl:param name="columns"/>
    <xsl:if test="$columns != ''">
      <th><xsl:value-of select="substring-before($columns, '|')"/></th>
      <xsl:call-template name="list-headings">
        <xsl:with-param name="columns" select="substring-after($columns, '|')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- Widths in em, one more than the characters for the cell's padding. -->
  <xsl:template name="list-widths">
    <xsl:param name="columns"/>
    <xsl:param name="least" select="12"/>
    <xsl:if test="$columns != ''">
      <xsl:variable name="length" select="string-length(substring-before($columns, '|'))"/>
      <col style="width: {1 + $length + ($least - $length) * ($length &lt; $least)}em"/>
      <xsl:call-template name="list-widths">
        <xsl:with-param name="columns" select="substring-after($columns, '|')"/>
        <xsl:with-param name="least" select="4"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- A summary row: a label and the values of an element path. -->
  <xsl:template name="summary-row">
    <xsl:param name="label"/>
    <xsl:param name="nodes"/>
    <tr>
      <th><xsl:value-of select="$label"/></th>
      <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$nodes"/></xsl:call-template></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
