#include "Device/IPrintTicketAccess.h"

IPrintTicketAccess::IPrintTicketAccess() = default;

IPrintTicketAccess::~IPrintTicketAccess() = default;
