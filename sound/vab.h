// Sound-bank uploads to the sound engine, as the load queue sees them.
//
//   vab_loading ()          non-zero while a loaded bank waits for its upload; the load queue
//                           starts no read meanwhile
//   vab_transfer_check ()   finishes a pending upload; nothing when none is pending
//   vab_transfer_wait ()    the same, waiting for it
//
// No bank uploads yet (the sound engine comes later), so none is ever pending. Game thread only.
#pragma once

int vab_loading();
void vab_transfer_check();
void vab_transfer_wait();
