// The contact list in the tile layout (layout mode 2): each group a band
// with its contacts flowing below it two to a line, one selected and one
// under the pointer (listview_thumbnails.png). The tiles are the two-line
// contact rows at a tile's width; the plug-in's bare tile item draws nothing
// itself in the list, so it would leave the picture empty.
#include "host/SceneRegistry.h"
#include "scenes/ContactListBuilder.h"

namespace {

constexpr LONG kTileWidth = 140;
constexpr LONG kTileHeight = 44;

HRESULT RunListThumbnailScene(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(280, 480, 2);
  demo::SampleContactList rows;
  if (SUCCEEDED(hr)) hr = demo::AddSampleContacts(builder, 1, rows);
  if (SUCCEEDED(hr)) {
    // The tile layout keeps each item's own size.
    for (ISuperListItem* row : rows.contacts) {
      const RECT tile{0, 0, kTileWidth, kTileHeight};
      row->SetRect(&tile);
    }
    hr = builder.Layout();
  }
  if (SUCCEEDED(hr)) hr = builder.Select(rows.contacts[2]);
  if (SUCCEEDED(hr)) hr = builder.Hover(rows.contacts[5], 60);
  if (SUCCEEDED(hr)) hr = builder.Capture("listview_thumbnails.png");
  return hr;
}

const SceneRegistration s_scene("ListThumbnails", "the contact list as tiles under group bands",
                                &RunListThumbnailScene);

}  // namespace
