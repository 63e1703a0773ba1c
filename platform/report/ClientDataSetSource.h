#pragma once

#include "platform/ClientDataSet.h"
#include "platform/report/ReportDataSource.h"

namespace vrx {

// The visible rows of a client dataset (filtered, in index order), read
// without moving its cursor, so that printing leaves the screen's grid
// where the user left it.
class ClientDataSetSource : public ReportDataSource {
public:
    explicit ClientDataSetSource(ClientDataSet& dataSet) : dataSet_(&dataSet) {}
    int rowCount() const override { return dataSet_->recordCount(); }
    void moveTo(int row) override { row_ = row; }
    // Throws DataSetError "<name>: Field 'X' not found".
    QVariant value(const QString& field) const override;

private:
    ClientDataSet* dataSet_;
    int row_ = 0;
};

}  // namespace vrx
