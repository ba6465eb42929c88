#pragma once
// The application object vqhome: the globals it declares beyond those of fun, and its events,
// each handed to the service object gnv_app (open, close, idle, systemerror).

#include "main/kit/mainwindow.h"

namespace vq {

class n_pfc_appsrv;

extern n_pfc_appsrv *gnv_app;          // the application service, created by "open"

// Registers the application's events and its DataWindow message title (once).
void vqhome_create();

} // namespace vq
