// What the router job and the router check share: the job record, the calls into miniupnpc and
// libnatpmp, and the test of whether an address is one the world can reach.
#pragma once
#include <atomic>
#include <cstdint>

#include <miniupnpc/miniupnpc.h>
#include <natpmp.h>

struct PortmapJob {
    std::atomic<int32_t> state; // 1 asking, then the result; -1 dropped while asking
    int32_t local_port, base, pretend;
    char address[64];
    int32_t public_port;
    int32_t method; // 0 none, 1 UPnP, 2 NAT-PMP
    UPNPUrls urls;
    IGDdatas data;
};

// UPNP_GetValidIGD's answer as 0 none, 1 a connected router, 2 one whose own address is private,
// 3 a router that isn't connected, 4 a device that isn't a router; the URLs and data are set for
// 1 to 4. lan and wan get the two addresses (64 characters each).
int32_t valid_igd(UPNPDev *devices, UPNPUrls *urls, IGDdatas *data, char *lan, char *wan);
int32_t world_reaches(const char *address);
int32_t natpmp_answer(natpmp_t *handle, natpmpresp_t *response);
