#pragma once

#include "common/GlobalInstance.h"
#include "platform/ClientDataSet.h"

namespace vrx {

class Connection;

// The journal's query data module. The journal builder dispatches each
// entry's items through cdsLANC_I (SEQ_KESTRO and the account-detail
// family code of each item); the family datasets come with their writers.
class TdmLContabil {
public:
    explicit TdmLContabil(Connection& conexao);
    TdmLContabil(const TdmLContabil&) = delete;
    TdmLContabil& operator=(const TdmLContabil&) = delete;

    ClientDataSet cdsLANC_I{"cdsLANC_I"};
};

// The instance the program begin created.
inline TdmLContabil& dmLContabil() { return GlobalInstance<TdmLContabil>::get(); }

}  // namespace vrx
