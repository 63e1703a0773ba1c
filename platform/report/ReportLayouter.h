#pragma once

#include <QVariantMap>

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportLayout.h"

namespace vrx {

// The first pass: reads every row and lays the whole report out into
// pages of placed items, so that the page count is known before anything
// is painted. Parameters are the values of the Parameter elements.
ReportDocument layoutReport(const ReportDefinition& definition, const QVariantMap& parameters = {});

}  // namespace vrx
