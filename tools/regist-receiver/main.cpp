// regist-receiver <caption> [milliseconds]: opens a window of the registration program's
// class "TFrmTmpRegList" with the caption, prints "ready", waits for one copy-data message
// (10 s unless told) and prints its id, its size, its bytes in hex and its text up to the
// first NUL (CP932 shown as UTF-8). Exit 0 when a message came, 1 when none, 2 on bad use.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/cp932.h"
#include "platform/int_text.h"
#include "platform/windows.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "使い方: regist-receiver <キャプション> [待ち時間ミリ秒]\n");
    return 2;
  }
  const auto wait = argc == 3 ? varnel::platform::ParseInt(argv[2]) : std::optional<int>(10000);
  if (!wait || *wait < 0) {
    std::fprintf(stderr, "待ち時間が正しくありません: %s\n", argv[2]);
    return 2;
  }
  varnel::platform::SharedMessageWindow window("TFrmTmpRegList", argv[1]);
  if (!window.ok()) {
    std::fprintf(stderr, "ウィンドウを開けませんでした。\n");
    return 2;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  const bool got = window.ServeOne(
      [](const varnel::platform::CopyData& message) {
        const auto* bytes = static_cast<const unsigned char*>(message.data);
        std::string hex, text;
        bool ended = false;
        for (std::size_t i = 0; i < message.size; ++i) {
          char pair[4];
          std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
          hex += pair;
          if (bytes[i] == 0) ended = true;
          if (!ended) text += static_cast<char>(bytes[i]);
        }
        std::printf("id=%llu\nsize=%zu\nbytes=%s\ntext=%s\n", static_cast<unsigned long long>(message.id), message.size,
                    hex.c_str(), varnel::platform::Cp932ToUtf8(text).c_str());
        std::fflush(stdout);
        return std::intptr_t{1};
      },
      std::chrono::milliseconds(*wait));
  return got ? 0 : 1;
}
