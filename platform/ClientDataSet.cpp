#include "platform/ClientDataSet.h"

namespace vrx {

struct ClientDataSet::Record {};

ClientDataSet::ClientDataSet(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }
ClientDataSet::~ClientDataSet() = default;

}  // namespace vrx
