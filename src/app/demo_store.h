#pragma once

#include "data/store.h"

namespace varnel {

// Creates a demo store: a new store (ADMIN, password "admin") furnished through the books as
// the back-office screens would fill it, all in one transaction: the company record, parts with
// stock received, customers with UPC cards, and a cashier CASHIER (password "cashier") who may
// only use the store front. Made whole or not at all; refuses a folder that holds a store.
void createDemoStore(const StoreDir& dir);

} // namespace varnel
