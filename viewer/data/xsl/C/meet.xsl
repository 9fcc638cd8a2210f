<?xml version="1.0" encoding="UTF-8"?>
<!-- MEET.XML (meetdata): one row per 打合せ簿情報 with its related drawings and original files. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="../common.xsl"/>

  <xsl:variable name="title" select="'打合せ簿管理ファイル（MEET.XML）'"/>

  <xsl:template match="打合せ簿情報" mode="section">
    <xsl:if test="not(preceding-sibling::打合せ簿情報[1])">
      <h2>打合せ簿情報</h2>
      <table class="list">
        <tr>
          <th>シリアル番号</th><th>打合せ簿種類</th><th>打合せ簿名称</th><th>管理区分</th><th>関連資料</th>
          <th>作成者</th><th>提出先</th><th>発行日付</th><th>受理日付</th><th>完了日付</th>
          <th>オリジナルファイル名</th><th>オリジナルファイル日本語名</th><th>オリジナルファイル内容</th><th>その他の項目</th>
        </tr>
        <xsl:for-each select="../打合せ簿情報">
          <xsl:variable name="files" select="*[contains(name(), 'オリジナルファイル情報')]"/>
          <tr>
            <td><xsl:value-of select="シリアル番号"/></td>
            <td><xsl:value-of select="打合せ簿種類"/></td>
            <td><xsl:value-of select="打合せ簿名称"/></td>
            <td><xsl:value-of select="管理区分"/></td>
            <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="関連資料/*"/></xsl:call-template></td>
            <td><xsl:value-of select="作成者"/></td>
            <td><xsl:value-of select="提出先"/></td>
            <td><xsl:value-of select="発行日付"/></td>
            <td><xsl:value-of select="受理日付"/></td>
            <td><xsl:value-of select="完了日付"/></td>
            <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/打合せ簿オリジナルファイル名"/></xsl:call-template></td>
            <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/打合せ簿オリジナルファイル日本語名"/></xsl:call-template></td>
            <td><xsl:call-template name="values"><xsl:with-param name="nodes" select="$files/オリジナルファイル内容"/></xsl:call-template></td>
            <td><xsl:call-template name="rest"><xsl:with-param name="nodes" select="*[not(self::シリアル番号 or self::打合せ簿種類 or self::打合せ簿名称 or self::管理区分 or self::関連資料 or self::作成者 or self::提出先 or self::発行日付 or self::受理日付 or self::完了日付 or contains(name(), 'オリジナルファイル情報'))]"/></xsl:call-template></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
