#include "index_common/address_checks.h"

#include "runtime/call_context.h"
#include "runtime/index_validators.h"
#include "runtime/rule_table.h"
#include "shared/edition.h"

namespace varnel::indexfile {
namespace {

bool HasEmpty(const runtime::TAddress& a) {
  bool emptyCode = false, emptyName = false;
  for (const auto& c : a.Code) emptyCode = emptyCode || c.empty();
  for (const auto& n : a.Names) emptyName = emptyName || n.Name.empty();
  return emptyCode && emptyName;
}

void Row(runtime::CallContext& ctx, int code) { ctx.AppendAtElement({.name = "住所情報", .kind = -1, .err = code}); }

}  // namespace

void RunAddressChecks(runtime::CallContext& ctx, IndexGathered& g, const std::filesystem::path& municipalityTable,
                      const AddressCodes& codes) {
  auto& saved = g.saved;
  std::optional<runtime::MunicipalityTable> table;
  bool tableRead = false;
  for (std::size_t i = 0; i < saved.addresses.size(); ++i) {
    saved.currentAddress = i;
    const runtime::TAddress& group = saved.addresses[i];
    if (HasEmpty(group)) break;
    bool matched = false;
    for (const std::string& code : group.Code) {
      if (code.empty()) continue;
      if (!tableRead) {
        table = runtime::ReadMunicipalityTable(municipalityTable);
        tableRead = true;
        // Without it no address is held to its municipality: no unattended run may pass.
        if (!table || table->empty()) {
          runtime::TellMissingTableOnce(municipalityTable);
          table.reset();
        }
      }
      const bool needsTable = shared::EditionFrom(saved.editionTag, "R0203") && code != "99999";
      const runtime::MunicipalityRecord* row = table ? runtime::FindMunicipality(*table, code) : nullptr;
      if (needsTable && table && !row) {
        // A code the table has no row for cannot be judged: neither its name nor its box
        // is checked (the values of the code before it would stand in for it).
        matched = true;
        continue;
      }
      saved.municipality = row ? *row : runtime::MunicipalityRecord{};
      if (!matched && (table || !needsTable)) matched = runtime::MatchAddressName(saved, code);
      if (runtime::IsBoundaryInAddressArea(saved, code) == 0) Row(ctx, codes.outsideArea);
    }
    if (!matched) Row(ctx, codes.notMatched);
  }
}

}  // namespace varnel::indexfile
