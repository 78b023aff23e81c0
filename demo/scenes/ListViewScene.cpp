// The contact list as a person sees it: three groups (one collapsed) of
// real contact rows made through the plug-in's item export, one row
// selected and another under the pointer; once with the two-line rows
// (listview.png) and once with the one-line rows (listview_tree.png).
#include "host/SceneRegistry.h"
#include "scenes/ContactListBuilder.h"

namespace {

HRESULT Paint(SceneContext& context, int subType, const char* fileName) {
  demo::ContactListBuilder builder(context);
  demo::SampleContactList rows;
  HRESULT hr = demo::ShowSampleList(builder, subType, rows);
  // Carol selected, the pointer over Grace.
  if (SUCCEEDED(hr)) hr = builder.Select(rows.contacts[2]);
  if (SUCCEEDED(hr)) hr = builder.Hover(rows.contacts[5], 150);
  if (SUCCEEDED(hr)) hr = builder.Capture(fileName);
  return hr;
}

HRESULT RunListViewScene(SceneContext& context) {
  HRESULT hr = Paint(context, 1, "listview.png");
  if (SUCCEEDED(hr)) hr = Paint(context, 0, "listview_tree.png");
  return hr;
}

const SceneRegistration s_scene("ListView", "the contact list: groups, big and one-line rows, a selection and a hover",
                                &RunListViewScene);

}  // namespace
