#pragma once

#include "data/database.h"

#include <QString>

namespace varnel::test {

// A few customers and parts the sales tests sell to and from:
//   customers C1 "Alice Archer" (UPC 1234567890), C2 "Bob Baker" (no state or zip),
//   C4 "Adam Ant", and C3 inactive (UPC 3333333333);
//   parts A1 "Anchor" 1.00, P1 "Widget" 2.50 taxable at 8, P2 a 35-character description 0.04
//   taxable at 10, P3 "Nut" 12.50 untaxed, and P0 inactive (UPC 0000000000048).
// and the company "Varnel Hardware", whose receipts print the given way.
void seedSales(Database& db, const QString& prtType = QStringLiteral("Serial"));

} // namespace varnel::test
