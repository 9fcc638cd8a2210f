/*
 * Keeps one table of reference-counted names for the process, each name reached through a 16-bit
 * number. Adding a name again, in any ASCII case, returns the same number and raises its count;
 * deletes lower it until the slot is free for another name. One mutex guards each table operation,
 * and the stop-atom helpers at the end chain several of them.
 */
#include "platform/atoms.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/upper_case.h"

namespace varnel::platform {
namespace {

// String atoms take the range Windows gives them.
constexpr Atom kFirstAtom = 0xC000;
// 0x10000 - 0xC000 = 16384 slots, so the last index, 0x3FFF, gives atom 0xFFFF.
constexpr std::size_t kMaxAtoms = 0x10000 - kFirstAtom;
constexpr std::size_t kMaxNameBytes = 255;

struct Slot {
  std::string key;  // upper-cased name; empty = free slot
  unsigned refCount = 0;
};

class AtomTable {
 public:
  Atom Add(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return 0;
    std::string key = AsciiUpperCase(name);
    std::lock_guard lock(mutex_);
    if (auto it = byKey_.find(key); it != byKey_.end()) {
      ++slots_[it->second].refCount;
      return ToAtom(it->second);
    }
    std::size_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else if (slots_.size() < kMaxAtoms) {
      index = slots_.size();
      slots_.emplace_back();
    } else {
      return 0;  // table full
    }
    slots_[index] = Slot{key, 1};
    // The slot took its copy of key first, because the move leaves key unspecified.
    byKey_.emplace(std::move(key), index);
    return ToAtom(index);
  }

  Atom Find(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return 0;
    std::string key = AsciiUpperCase(name);
    std::lock_guard lock(mutex_);
    auto it = byKey_.find(key);
    return it == byKey_.end() ? 0 : ToAtom(it->second);
  }

  Atom Delete(Atom atom) {
    std::lock_guard lock(mutex_);
    // Tested before the subtraction, which would wrap below 0xC000; a failed delete returns the
    // atom itself.
    if (atom < kFirstAtom) return atom;
    std::size_t index = atom - kFirstAtom;
    if (index >= slots_.size() || slots_[index].key.empty()) return atom;
    Slot& slot = slots_[index];
    if (--slot.refCount == 0) {
      // Erase before clear: the map entry is found by the slot's key.
      byKey_.erase(slot.key);
      slot.key.clear();
      free_.push_back(index);
    }
    return 0;
  }

 private:
  static Atom ToAtom(std::size_t index) { return static_cast<Atom>(kFirstAtom + index); }

  std::mutex mutex_;
  std::vector<Slot> slots_;
  std::vector<std::size_t> free_;
  std::map<std::string, std::size_t, std::less<>> byKey_;
};

AtomTable& Table() {
  static AtomTable table;
  return table;
}

}  // namespace

Atom AddAtom(std::string_view name) { return Table().Add(name); }
Atom FindAtom(std::string_view name) { return Table().Find(name); }
Atom DeleteAtom(Atom atom) { return Table().Delete(atom); }

void RaiseStopAtom() {
  if (FindAtom(kStopAtomName) == 0) AddAtom(kStopAtomName);
}

void ClearStopAtom() {
  // Each pass drops one reference: a count of 3 takes three deletes, and the fourth lookup ends
  // the loop.
  for (int guard = 0; guard < 1000; ++guard) {
    const Atom atom = FindAtom(kStopAtomName);
    if (atom == 0 || DeleteAtom(atom) != 0) return;
  }
}

}  // namespace varnel::platform
