// The engine core's whole state: the handle tables of every kind of object, the lifecycle
// flags, the light, printed text, sounds started and this frame's input. One instance lives for
// the whole program; i3ImpactClose empties the tables but handle numbers keep counting, so a
// handle from before a close never names a new object.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/impact.h"
#include "runtime/engine_core.h"
#include "runtime/engine_pictures.h"
#include "runtime/input.h"
#include "runtime/particles.h"
#include "runtime/wid_font.h"
#include "runtime/xmodel.h"

namespace rt {

// Objects of one kind by handle, in creation order (handles only grow). An object stays where it
// was made until it is erased, so a pointer to it holds while others come and go; the handles
// are kept apart in one sorted array, so that finding one touches no object and walking the
// table follows no tree (the engine does both for hundreds of meshes every frame).
template <typename T>
class HandleTable {
 public:
  using Entry = std::pair<const iHandle, T>;

  iHandle add(T item) {
    handles_.push_back(next_);
    entries_.push_back(std::make_unique<Entry>(next_, std::move(item)));
    return next_++;
  }
  T* find(iHandle handle) { return const_cast<T*>(std::as_const(*this).find(handle)); }
  const T* find(iHandle handle) const {
    const std::size_t at = indexOf(handle);
    return at == kNone ? nullptr : &entries_[at]->second;
  }
  void erase(iHandle handle) {
    const std::size_t at = indexOf(handle);
    if (at == kNone) return;
    handles_.erase(handles_.begin() + static_cast<std::ptrdiff_t>(at));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  }
  void clear() {
    handles_.clear();
    entries_.clear();
  }
  auto begin() const { return Walk<const Entry>{entries_.begin()}; }
  auto end() const { return Walk<const Entry>{entries_.end()}; }
  auto begin() { return Walk<Entry>{entries_.begin()}; }
  auto end() { return Walk<Entry>{entries_.end()}; }
  std::size_t size() const { return entries_.size(); }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  using Entries = std::vector<std::unique_ptr<Entry>>;

  // Walks the entries as a map's iterator would: each step gives the (handle, object) pair.
  template <typename Shown>
  struct Walk {
    typename Entries::const_iterator at;
    Shown& operator*() const { return **at; }
    Walk& operator++() {
      ++at;
      return *this;
    }
    bool operator==(const Walk& other) const { return at == other.at; }
  };

  std::size_t indexOf(iHandle handle) const {
    const auto it = std::lower_bound(handles_.begin(), handles_.end(), handle);
    return it != handles_.end() && *it == handle ? static_cast<std::size_t>(it - handles_.begin())
                                                 : kNone;
  }

  std::vector<iHandle> handles_;
  Entries entries_;
  iHandle next_ = 1;
};

struct TextureRec {
  EnginePicture picture;
  int id = 0;          // the id given with the bytes, 0 for files
  std::string source;  // the game's file name or "memory:<id>"
};

struct MeshRec {
  std::shared_ptr<const XModel> model;  // null: the model could not be read
  iHandle texture = 0;
  iVector3 location;
  iVector3 scale{1, 1, 1};
  float alpha = 1;
  int priority = 0;
  bool visible = false;
};

struct SpriteRec {
  iHandle texture = 0;
  iVector2 location;
  iVector2 scale{1, 1};
  int priority = 0;
  bool visible = false;
};

struct FontRec {
  std::shared_ptr<const WidFont> font;  // null: prints nothing
  EnginePicture atlas;
};

struct ParticleSetRec {
  std::unique_ptr<ParticleSet> set;
  EnginePicture picture;
};

struct EmitterRec {
  iHandle set = 0;
  EmitterSettings settings;
  EmitterTrail trail;
};

struct SoundRec {
  int backendRef = 0;  // 0: silent
  std::string name;
  float volume = 1;  // its own, before the master volume of its kind
  iSoundKind kind = iSoundEffect;
};

struct EngineState {
  // Lifecycle.
  iWindow window = 0;
  bool opened = false;       // between i3ImpactOpen and i3ImpactClose
  bool backendOpen = false;  // after successful settings
  bool ready = false, executing = false, rendering = false, initializing = false;
  bool drawingDisabled = false;  // by iRenderingDisable until the next iRender
  bool inRunPhase = false;       // between i3ImpactRunBegin and i3ImpactRunEnd
  int errorFlag = 0;
  bool timerStarted = false;
  double timerOrigin = 0;

  HandleTable<TextureRec> textures;
  HandleTable<MeshRec> meshes;
  HandleTable<SpriteRec> sprites;
  HandleTable<FontRec> fonts;
  HandleTable<ParticleSetRec> particleSets;
  HandleTable<EmitterRec> emitters;
  HandleTable<SoundRec> sounds;
  // By iSoundKind; kept when the engine closes, as the game sets them once.
  std::array<float, 2> masterVolumes{1, 1};
  HandleTable<bool> cameras;
  HandleTable<bool> bodies;
  // Models by the game's file name, read once per open; null when the file could not be read.
  std::map<std::string, std::shared_ptr<const XModel>> models;

  iColor4 light{2, 2, 2, 1};
  float clearR = 0, clearG = 0, clearB = 0;
  bool repaint = true;  // the window was wiped or exposed: the next picture is drawn whole
  iColor4 printColour{1, 1, 1, 1};
  std::vector<PrintedLine> printed;          // since the last render
  std::vector<PrintedLine> printedAtRender;  // drawn at the last render
  std::vector<std::string> soundsStarted;
  float rumbleAsked = 0;  // the pads' strongest rumble of this pass
  InputFrame input;
  long framesRendered = 0;
  long emissions = 0;
  std::minstd_rand random{20240611u};
  // The particles every set keeps, spent or not yet forgotten (each set keeps it up to date).
  int particlesKept = 0;

  // Frees every object in the backend and empties the tables (handles keep counting).
  void releaseAll();
};

EngineState& engineState();

}  // namespace rt
