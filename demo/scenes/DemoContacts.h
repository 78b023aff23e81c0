// The demo's contact model: the host's model loaded once per run from
// demo/fixtures/contacts.txt, with its settings.
#pragma once

#include <memory>

#include "binding/BindingTypes.h"
#include "host/ContactModel.h"
#include "host/SceneRegistry.h"
#include "win/WinTypes.h"

namespace demo {

// The host's model with the fixture loaded (once); E_FAIL when the host
// has no contact model or the fixture cannot be read.
HRESULT LoadDemoContacts(std::shared_ptr<qz::host::ContactModel>& model);

// Sets one of the host's settings (an integer).
HRESULT SetHostSetting(const wchar_t* key, int value);

// The group node type the scenes configure: the contact-group row (type 0)
// when the plug-in's factory makes it, else the forwarding list's group row,
// which draws a caption the same way.
_CMListNodeType_T DemoGroupRowType(SceneContext& context);

}  // namespace demo
