#pragma once
/* The contract between the main program and every checker plug-in.
 * Every export keeps its name (MSXMLParsing<Kind>, FileExistsCheck<Kind>, CrossCheckSurvey),
 * has C linkage and one signature: int32_t Export(VarnelCall*).
 * Plain C data only: no C++ types, exceptions or allocations cross this boundary.
 * Progress, the stop atom, pumping, message boxes and the result store the host holds open
 * go through the platform library. */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VARNEL_ABI_VERSION 1
#define VARNEL_STATUS_SIZE 4096   /* bytes of the status buffer, NUL included */
#define VARNEL_FOLDER_LISTS 3

typedef struct VarnelCall {
  uint32_t abiVersion;        /* the host sets VARNEL_ABI_VERSION */
  /* Inputs (UTF-8, NUL-terminated, never null: the host passes "" for an unused slot). */
  const char* xmlPath;        /* relative to the medium root, Windows form ("PHOTO\PHOTO.XML") */
  int32_t mediaNo;            /* medium number, from 1 */
  int32_t mediaCount;         /* number of media (existence exports) */
  const char* kind;           /* "C"/"D" kind slot ("C", "E", "M" for the boring exports) */
  const char* extra;          /* extra text (CheckKind for the photo plug-in) */
  const char* edition;        /* edition text (the boring log export) */
  const char* folderLists[VARNEL_FOLDER_LISTS]; /* the engine's folder lists, in the export's slot order */
  /* In-out counters. */
  int32_t errLimit;           /* limit of findings; 9999 = none */
  int32_t errCount;           /* findings of the run so far */
  /* Out: CheckStatus, UTF-8, NUL-terminated; a longer status is cut on a character boundary. */
  char status[VARNEL_STATUS_SIZE];
} VarnelCall;

typedef int32_t (*VarnelExportFn)(VarnelCall* call);
typedef uint32_t (*VarnelAbiVersionFn)(void);

/* Every plug-in exports this; the host refuses a library whose answer differs. */
#define VARNEL_ABI_VERSION_EXPORT "VarnelAbiVersion"

#if defined(_WIN32)
#  define VARNEL_EXPORT __declspec(dllexport)
#else
#  define VARNEL_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
}
#endif
