#pragma once
// A PHOTO.XML of the largest shape a deliverable holds: as many photos as asked, each with
// every element of a photo of the standard written once (22 elements, the reference
// drawing's among them), CP932 with CR LF, declaring PHOTO05.DTD.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cp932.h"

namespace varnel::platform::testing {

inline constexpr long kElementsPerPhoto = 22;
inline constexpr long kElementsBesidePhotos = 5;  // the document element, 基礎情報 and its three

inline std::string PhotoRecord(long i) {
  char serial[24], name[24];
  std::snprintf(serial, sizeof serial, "%ld", i);
  std::snprintf(name, sizeof name, "P%07ld.JPG", i);
  const auto e = [](const std::string& element, const std::string& value) {
    return "<" + element + ">" + value + "</" + element + ">\r\n";
  };
  return Utf8ToCp932(
      "<写真情報>\r\n<写真ファイル情報>\r\n" + e("シリアル番号", serial) + e("写真ファイル名", name) +
      e("写真ファイル日本語名", "ブロック強度試験") + e("メディア番号", "1") + "</写真ファイル情報>\r\n<撮影工種区分>\r\n" +
      e("写真-大分類", "工事") + e("写真区分", "品質管理写真") + e("工種", "護岸工") + e("種別", "法覆護岸工") +
      e("細別", "コンクリートブロック") + e("写真タイトル", "ブロック強度試験") + "</撮影工種区分>\r\n<付加情報>\r\n" +
      e("参考図ファイル名", "D0000001.JPG") + e("参考図ファイル日本語名", "試験位置図") + e("参考図タイトル", "試験位置図") +
      "</付加情報>\r\n<撮影情報>\r\n" + e("撮影箇所", "No.1付近") + e("撮影年月日", "2021-07-12") + "</撮影情報>\r\n" +
      e("代表写真", "0") + e("提出頻度写真", "1") + "</写真情報>\r\n");
}

inline void WritePhotoFile(const std::filesystem::path& file, long photos) {
  std::ofstream out(file, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE photodata SYSTEM \"PHOTO05.DTD\">\r\n"
         "<photodata DTD_version=\"05\">\r\n"
      << Utf8ToCp932(
             "<基礎情報>\r\n<写真フォルダ名>PHOTO/PIC</写真フォルダ名>\r\n<参考図フォルダ名>PHOTO/DRA</参考図フォルダ名>\r\n"
             "<適用要領基準>土木201603-01</適用要領基準>\r\n</基礎情報>\r\n");
  for (long i = 1; i <= photos; ++i) out << PhotoRecord(i);
  out << "</photodata>\r\n";
}

}  // namespace varnel::platform::testing
