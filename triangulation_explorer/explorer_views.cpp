#include "explorer_views.h"

namespace explorer {

const ViewRow* const VIEWS[] = {&STEP_VIEW, &ATLAS_VIEW, &LATTICE_VIEW, &CLASSES_VIEW, &HELP_VIEW};
const int VIEW_COUNT = static_cast<int>(sizeof VIEWS / sizeof VIEWS[0]);

const ViewRow& view_row(View v) {
    for (const ViewRow* row : VIEWS) {
        if (row->view == v) return *row;
    }
    return STEP_VIEW;
}

}  // namespace explorer
