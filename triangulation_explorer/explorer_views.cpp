#include "explorer_views.h"

namespace explorer {

// One line a view: the row its file defines, and its place in the table.
extern const ViewRow STEP_VIEW;
extern const ViewRow ATLAS_VIEW;
extern const ViewRow LATTICE_VIEW;
extern const ViewRow CLASSES_VIEW;
extern const ViewRow HELP_VIEW;
extern const ViewRow FAMILIES_VIEW;

const ViewRow* const VIEWS[] = {&STEP_VIEW, &ATLAS_VIEW, &LATTICE_VIEW, &CLASSES_VIEW, &HELP_VIEW, &FAMILIES_VIEW};
const int VIEW_COUNT = static_cast<int>(sizeof VIEWS / sizeof VIEWS[0]);

const ViewRow& view_row(View v) {
    for (const ViewRow* row : VIEWS) {
        if (row->view == v) return *row;
    }
    return *VIEWS[0];
}

}  // namespace explorer
