/*
 * Ties the view's selection to the model's current row with two signal connections. Both handlers
 * do nothing when the rows already agree, so a change passed across does not bounce back.
 */
#include "platform/dataset/GridCurrentRow.h"

#include "platform/dataset/DataSetGridModel.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace q582 {

void FollowCurrentRecord(QTableView &view, DataSetGridModel &model)
{
    // The selection model is replaced when the view gets another model, so this link holds for the
    // model set now.
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, &model,
                     [&model](const QModelIndex &atual) {
                         if (atual.isValid() && atual.row() != model.CurrentRow()) model.SetCurrentRow(atual.row());
                     });
    QObject::connect(&model, &DataSetGridModel::currentRowChanged, &view, [&view, &model](int linha) {
        if (linha < 0 || view.currentIndex().row() == linha) return;
        view.setCurrentIndex(model.index(linha, std::max(0, view.currentIndex().column())));
    });
}

}  // namespace q582
