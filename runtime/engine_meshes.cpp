// Meshes, textures and engine sprites of the engine core.
#include <string>

#include "engine/impact.h"
#include "runtime/engine_assets.h"
#include "runtime/engine_scene.h"
#include "runtime/runtime.h"

using rt::engineState;

namespace {

// Returns null for a handle never made or already destroyed, so every setter below quietly does
// nothing on such a handle.
rt::MeshRec* mesh(iHandle handle) {
  return engineState().meshes.find(handle);
}
rt::SpriteRec* sprite(iHandle handle) {
  return engineState().sprites.find(handle);
}

}  // namespace

// ---- Meshes ------------------------------------------------------------------------------------

iHandle iMeshCreate(const char* modelFile) {
  // The record starts hidden, at scale 1 and alpha 1, with texture 0. Without a file the model
  // stays null, but the mesh still gets a handle.
  rt::MeshRec rec;
  if (modelFile) rec.model = rt::loadModel(modelFile);
  return engineState().meshes.add(std::move(rec));
}

// Only the mesh record goes; the texture it names is a separate handle and stays.
void iMeshDestroy(iHandle handle) {
  engineState().meshes.erase(handle);
}

void iMeshShow(iHandle handle) {
  if (auto* m = mesh(handle)) m->visible = true;
}
void iMeshHide(iHandle handle) {
  if (auto* m = mesh(handle)) m->visible = false;
}
void iMeshTextureReset(iHandle handle) {
  // Texture 0 names no texture, since table handles start at 1.
  if (auto* m = mesh(handle)) m->texture = 0;
}
void iMeshTextureSet(iHandle handle, iHandle texture) {
  if (auto* m = mesh(handle)) m->texture = texture;
}
void iMeshLocationSet(iHandle handle, iVector3 location) {
  if (auto* m = mesh(handle)) m->location = location;
}
iVector3 iMeshLocation(iHandle handle) {
  const auto* m = mesh(handle);
  return m ? m->location : iVector3{};
}
void iMeshScaleSet(iHandle handle, iVector3 scale) {
  if (auto* m = mesh(handle)) m->scale = scale;
}
void iMeshAlphaSet(iHandle handle, float alpha) {
  if (auto* m = mesh(handle)) m->alpha = alpha;
}
void iMeshRenderPrioritySet(iHandle handle, int priority) {
  if (auto* m = mesh(handle)) m->priority = priority;
}
// The arguments are ignored, so calling this has no effect.
void iMeshRenderModeSet(iHandle, int, int, int, int) {}  // alpha blending is the only mode
void iMeshTextureModeSet(iHandle, int) {}

// ---- Textures ----------------------------------------------------------------------------------

iHandle iTextureCreate(const char* imageFile) {
  rt::TextureRec rec;
  // With no file, the source is empty and the default picture never waits to be decoded.
  rec.source = imageFile ? imageFile : "";
  if (imageFile) rec.picture = rt::EnginePicture::fromFile(imageFile);
  return engineState().textures.add(std::move(rec));
}

iHandle iTextureCreateFromMemory(const void* bytes, int count, int id) {
  rt::TextureRec rec;
  rec.id = id;
  // For example, id 7 gives the source "memory:7", which names the picture in messages.
  rec.source = "memory:" + std::to_string(id);
  if (bytes && count > 0) {
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    rec.picture = rt::EnginePicture(std::vector<std::uint8_t>(first, first + count), rec.source);
  } else {
    rt::reportBadInput("picture", rec.source, "no bytes");
  }
  return engineState().textures.add(std::move(rec));
}

void iTextureDestroy(iHandle handle) {
  auto& s = engineState();
  if (auto* t = s.textures.find(handle)) {
    // release gives the backend texture back and calls off, or waits for, any decoding started
    // ahead before the record is erased.
    t->picture.release();
    s.textures.erase(handle);
  }
}

void iTextureDecodeAhead(iHandle handle) {
  if (const auto* t = engineState().textures.find(handle)) t->picture.decodeAhead();
}

void iMeshDecodeAhead(iHandle handle) {
  const auto* mesh = engineState().meshes.find(handle);
  // Only a mesh that would be drawn (visible with alpha above 0) starts its texture early; texture
  // 0 or an unknown handle finds no record and does nothing.
  if (mesh && mesh->visible && mesh->alpha > 0) iTextureDecodeAhead(mesh->texture);
}

void iTextureDecodeFileAhead(const char* imageFile) {
  if (imageFile) rt::EnginePicture::decodeFileAhead(imageFile);
}

void iTextureMipLevelsSet(int) {}

// ---- Sprites -----------------------------------------------------------------------------------

// Sprites are always drawn as a square picture; the model file adds nothing to that.
iHandle iSpriteCreate(const char*, int) {
  // Both arguments are ignored; each call adds a new record, hidden and untextured at scale 1.
  return engineState().sprites.add({});
}

void iSpriteTextureSet(iHandle handle, iHandle texture) {
  if (auto* s = sprite(handle)) s->texture = texture;
}
void iSpriteTextureSwap(iHandle handle, iHandle texture) {
  // Swapping is the same as setting here.
  iSpriteTextureSet(handle, texture);
}
void iSpriteTextureReset(iHandle handle) {
  if (auto* s = sprite(handle)) s->texture = 0;
}
void iSpriteShow(iHandle handle) {
  if (auto* s = sprite(handle)) s->visible = true;
}
void iSpriteHide(iHandle handle) {
  if (auto* s = sprite(handle)) s->visible = false;
}
void iSpriteLocationSet(iHandle handle, iVector2 location) {
  if (auto* s = sprite(handle)) s->location = location;
}
void iSpriteScaleSet(iHandle handle, iVector2 scale) {
  if (auto* s = sprite(handle)) s->scale = scale;
}
void iSpritePrioritySet(iHandle handle, int priority) {
  if (auto* s = sprite(handle)) s->priority = priority;
}
