// The router check of --check-router: the router job's steps once, in the foreground, each
// reported on standard output. Only UPnP decides the result; NAT-PMP is reported.
#include "net/net_local.h"
#include "net/net_portmap_local.h"

#include <arpa/inet.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>

#include <cstdio>
#include <cstring>

namespace {

// Tries out whether the local router opens a UDP port on request and prints what it learns.
// portmap_check names the gateway, has ask_upnp find a router and open and close a trial port,
// then has ask_natpmp ask for the public address. Each part makes and frees its own library
// handles, so no part relies on another's. These texts are indexed by valid_igd's answer, 0 to 4.
const char *const IgdTexts[] = {"none of them is a router", "a router that's connected",
                                "a router whose own address is a private one", "a router that isn't connected",
                                "something that isn't a router"};

const char *error_text(int r)
{
    const char *t = strupnperror(r);
    return t ? t : "unknown error";
}

int32_t ask_upnp(int32_t local_port, int32_t public_port)
{
    std::printf("router: asking by UPnP who's a router (2 seconds)...\n");
    // The search blocks for up to two seconds; without the flush a buffered line could appear only
    // after it.
    std::fflush(stdout);
    int error = 0;
    UPNPDev *devices = upnpDiscover(2000, nullptr, nullptr, 0, 0, 2, &error);
    if (!devices) {
        std::printf("router:   nothing answered (error %d): no router here takes UPnP requests, or it's turned off "
                    "on it\n",
                    error);
        // The first search asks only for router types. This wider one counts devices of other
        // kinds too, which shows whether UPnP works on this network at all; the result is 0 either
        // way.
        UPNPDev *all = upnpDiscoverAll(2000, nullptr, nullptr, 0, 0, 2, &error);
        int count = 0;
        for (UPNPDev *d = all; d; d = d->pNext)
            count++;
        freeUPNPDevlist(all);
        std::printf("router:   %d other UPnP device%s on this network answered\n", count, count == 1 ? "" : "s");
        return 0;
    }
    for (UPNPDev *d = devices; d; d = d->pNext)
        std::printf("router:   an answer from %s (%s)\n", d->descURL, d->st);
    UPNPUrls urls = {};
    IGDdatas data = {};
    char lan[64] = "", wan[64] = "";
    int32_t code = valid_igd(devices, &urls, &data, lan, wan);
    std::printf("router:   %s; this machine is %s to it, and its own address is %s\n",
                code >= 0 && code <= 4 ? IgdTexts[code] : "?", lan[0] ? lan : "?", wan[0] ? wan : "unknown");
    int32_t opened = 0;
    if (code == 1 || code == 2) {
        // A router behind another can still grant a mapping, so an unreachable address only brings
        // this warning and the request goes ahead.
        if (code == 2 || !world_reaches(wan))
            std::printf("router:   that address isn't one the world can reach: the provider shares one between "
                        "homes, or there's another router beyond this one\n");
        char port[16], local[16];
        std::snprintf(port, sizeof port, "%d", (int)public_port);
        std::snprintf(local, sizeof local, "%d", (int)local_port);
        int r = UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, port, local, lan, "Zibbo Plom", "UDP",
                                    nullptr, "7200");
        std::printf("router:   asked for UDP port %s for two hours: %s (%d)\n", port, r == 0 ? "opened" : error_text(r),
                    r);
        // 725 is the UPnP error of a router that takes only permanent mappings, so the request is
        // repeated with lease 0 in place of 7200 seconds. r then holds the second answer, which
        // decides below.
        if (r == 725) {
            r = UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, port, local, lan, "Zibbo Plom", "UDP",
                                    nullptr, "0");
            std::printf("router:   asked for it with no time limit: %s (%d)\n", r == 0 ? "opened" : error_text(r), r);
        }
        if (r == 0) {
            // The port was opened only as a trial. A failed delete is printed but leaves opened at
            // 1, since the router did grant the request.
            int d = UPNP_DeletePortMapping(urls.controlURL, data.first.servicetype, port, "UDP", nullptr);
            std::printf("router:   and closed it again: %s (%d)\n", d == 0 ? "closed" : error_text(d), d);
            opened = 1;
        }
    }
    // The URLs are set for codes 3 and 4 as well, so they need freeing even where no port was
    // asked for.
    if (code != 0)
        FreeUPNPUrls(&urls);
    freeUPNPDevlist(devices);
    return opened;
}

void ask_natpmp()
{
    std::printf("router: asking by NAT-PMP (up to 2 seconds)...\n");
    std::fflush(stdout);
    natpmp_t handle;
    if (initnatpmp(&handle, 0, 0) != 0) {
        std::printf("router:   no way out to ask\n");
        return;
    }
    natpmpresp_t answer;
    // The answer is read only once both the send and the wait succeeded; a failed send gets the
    // same text as silence.
    if (sendpublicaddressrequest(&handle) >= 0 && natpmp_answer(&handle, &answer)) {
        char wan[64];
        inet_ntop(AF_INET, &answer.pnu.publicaddress.addr, wan, sizeof wan);
        std::printf("router:   it answered: its own address is %s%s\n", wan,
                    world_reaches(wan) ? "" : ", which isn't one the world can reach");
    } else {
        std::printf("router:   nothing answered: it doesn't take NAT-PMP requests\n");
    }
    closenatpmp(&handle);
}

} // namespace

int32_t portmap_check(int32_t local_port, int32_t public_port)
{
    natpmp_t handle;
    // No request goes out on this handle: initnatpmp looks up the default gateway, already in the
    // network byte order in_addr wants.
    if (initnatpmp(&handle, 0, 0) == 0) {
        char gateway[64];
        in_addr a = {handle.gateway};
        inet_ntop(AF_INET, &a, gateway, sizeof gateway);
        std::printf("router: this machine's way out is through %s\n", gateway);
        closenatpmp(&handle);
    } else {
        std::printf("router: this machine has no way out that could be found\n");
    }
    int32_t opened = ask_upnp(local_port, public_port);
    ask_natpmp();
    std::printf(opened ? "router: it opens ports when asked, so hosting should work\n"
                       : "router: no port could be opened\n");
    std::fflush(stdout);
    return opened;
}
