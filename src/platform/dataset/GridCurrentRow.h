#pragma once
// Keeps a table view's current row and its dataset's current record together: a row
// the user picks becomes the current record (what OK, Delete or an opener reads), and a
// record the dataset moves to becomes the view's current row.

class QTableView;

namespace q582 {

class DataSetGridModel;

// Call after the model is in the view (ShowInView).
void FollowCurrentRecord(QTableView &view, DataSetGridModel &model);

}  // namespace q582
