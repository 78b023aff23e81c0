// The contact list as text, one row a line, indented by depth:
//   "type/sub caption param=N check=C expand=E"
// followed by the binding's records ("records:" then "source groupId...").
// Shared by the binding tests and binding_dump.
#pragma once

#include <string>

class CSuperListView;
class CCMLVDataBinding;

namespace bindingtest {

// The tree under the view's top level.
std::string TreeText(CSuperListView* view);
// The binding's source-to-rows records, one source a line, sorted by the
// host's name for the source ("contact alice: 4 9", "group 5: -1").
std::string RecordsText(const CCMLVDataBinding* binding);

}  // namespace bindingtest
