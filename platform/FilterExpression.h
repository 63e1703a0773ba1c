#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace vrx {

enum class FieldType;

// A dataset filter written as text: comparisons of fields with quoted
// texts, numbers, NULL or other fields (=, <>, <, >, <=, >=, IS [NOT]
// NULL), joined by AND, OR, NOT and parentheses; names may stand in
// brackets. "EMPRESA = 01", "ID_BLOCOD = 5 AND (MES <> 'Março' OR X IS NULL)".
// A literal takes the type of the field it meets, so "EMPRESA = 01" matches
// the integer 1 and the text "01". A comparison with a NULL value is false.
class FilterExpression {
public:
    struct FieldValue {
        QVariant value;
        FieldType type;
    };
    using Lookup = std::function<FieldValue(const QString& field)>;

    // Throws DataSetError when the text is not a valid filter.
    static FilterExpression parse(const QString& text);

    bool matches(const Lookup& lookup) const;
    // The field names the expression mentions.
    QStringList fieldNames() const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
};

}  // namespace vrx
