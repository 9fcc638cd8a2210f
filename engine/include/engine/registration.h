#pragma once
// The hand-over to the outside registration program: the rule table that decides whether
// findings block the registration, the two hand-over files in the work folder, and the
// reply to the registration program's window.
#include <string>
#include <vector>

#include "engine/engine_state.h"  // TRegChk

namespace varnel::engine {

struct Engine;

inline constexpr const char* kRegistrationWindowClass = "TFrmTmpRegList";
inline constexpr unsigned kRegistrationCopyDataId = 29734;
inline constexpr const char* kRegChkTableName = "CHECK_REGIST.CSV";

// The rules of the table (empty path: CheckFile\CHECK_REGIST.CSV beside the program).
// False, with a message box, when it cannot be read.
bool LoadRegChkTable(Engine& engine, const std::string& path, std::vector<TRegChk>& rules);
// Any XML構成 message, or a finding of the result store that one of the rules names.
bool HasRegistBlockingError(const Engine& engine, const std::vector<TRegChk>& rules);
// ParamFile.txt and SendFileList.BIN in the work folder (replaced); false on any failure.
bool WriteParamFile(const Engine& engine);
bool WriteSendFileList(const Engine& engine);
// Sends "input" or "main" to the registration program's window and waits for it to take it.
// False when it cannot be sent, also when no window has that caption.
bool NotifyRegSystem(const std::string& callerCaption, const std::string& reply);

}  // namespace varnel::engine
