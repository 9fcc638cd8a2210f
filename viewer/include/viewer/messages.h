#pragma once
// The viewer's texts, each in one place, and the three kinds of box it shows them in.
// A line break inside a message is LF followed by CR, except in the two texts that say CR LF.
#include <string>

namespace varnel::viewer {

inline constexpr const char* kAppTitle = "クイルマー";
inline constexpr const char* kLockName = "Pravik_Viewer";

inline constexpr const char* kDirectStart =
    "直接起動することは出来ません。ヴァルネルのビューアボタンより起動してください。";
inline constexpr const char* kSecondInstance = "２重起動できません。";
inline constexpr const char* kNoIndexTail =
    "がありません。\n\r正しい電子成果品の媒体がドライブに挿入されているか、確認してください。";
inline constexpr const char* kNotIndexFileHead = "このファイルは、";
inline constexpr const char* kNotIndexFileTail = "の管理ファイルではありません。\n\r正しい管理ファイルを選択してください。";
inline constexpr const char* kNetworkMedium =
    "ネットワーク上の電子成果品を直接参照することはできません。\n\r"
    "電子成果品をローカルドライブにコピーするか、ネットワークドライブの割り当てを行ってください。";
inline constexpr const char* kDriveTypeUnknown = "ドライブタイプが判断できません。";
inline constexpr const char* kNoRootDirectory = "ルートディレクトリが存在しません。";
inline constexpr const char* kDriveNotReady = "ドライブが装着されていません。";
inline constexpr const char* kNotFormatted = "フォーマットされていません。";
inline constexpr const char* kDriveStateUnknown = "状態を取得できません。";

inline constexpr const char* kBadManagementFile = "管理ファイルに問題があり表示できません。";
inline constexpr const char* kFolderNotDescribed = "管理ファイルに記述のないフォルダは表示できません。";
inline constexpr const char* kNoManagedFolder = "管理フォルダが存在しません。";
inline constexpr const char* kNoManagedFolderInsert =
    "管理フォルダが存在しません。\r\n正しい電子成果品の媒体がドライブに挿入されていることを確認してください。";
inline constexpr const char* kNoManagementFile = "管理ファイルが存在しません。";
inline constexpr const char* kNoManagementFileInsert =
    "管理ファイルが存在しません。\r\n正しい電子成果品の媒体がドライブに挿入されていることを確認してください。";
inline constexpr const char* kUnknownDtdVersion =
    "この管理ファイルのDTDバージョンは、不明です。\n\r（PHOTO.DTDのバージョンが1.0の場合も、このメッセージが出力されます）";
inline constexpr const char* kNoticeCorvBimcim = "※CORV、BIMCIMフォルダは、エクスプローラ表示を選択して確認してください";
inline constexpr const char* kNoticeWithDrawings =
    "※CORV、BIMCIM、DRAWINGSフォルダは、エクスプローラ表示を選択して確認してください";
inline constexpr const char* kNoticeBeforeLoad = kNoticeWithDrawings;
// A program or script on the medium is never started from the viewer.
inline constexpr const char* kProgramNotOpened = "このファイルはプログラムのため、ビューアからは開けません。";

// Entries of the medium that are not opened, each told with the entry's path after it.
inline constexpr const char* kNoProgramForDocument = "このファイルを開くプログラムが見つかりません。";
inline constexpr const char* kLinkOutOfMedium = "このファイルは電子成果品の媒体の外を指しているため、開けません。";
inline constexpr const char* kNotARegularFile = "このファイルは通常のファイルではないため、開けません。";
inline constexpr const char* kFileTooLarge = "このファイルは大きすぎるため、表示できません。";
inline constexpr const char* kFileNotRead = "このファイルは読み込めないため、表示できません。";

inline constexpr const char* kMediumRootName = "電子成果品";
inline constexpr const char* kExplorerCaption = "エクスプローラ表示";
inline constexpr const char* kNameTreeCaption = "日本語名表示";

// A plain message box (caption: the application title).
void PlainMessage(const std::string& text);
// An error dialog with an OK button.
void ErrorDialog(const std::string& text);
// An error message box with the caption "メッセージ".
void ErrorBox(const std::string& text);
// A message and, on its own line, the path it is about.
std::string WithPath(const char* text, const std::string& path);
// The text of a table that cannot be read.
std::string CannotOpenFile(const std::string& path);

}  // namespace varnel::viewer
