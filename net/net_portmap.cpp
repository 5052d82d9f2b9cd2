// The router job: when hosting starts, a thread of its own asks the router to forward the
// host's UDP port, by UPnP and then by NAT-PMP, and publishes the result through the job's
// atomic state. The only handshake is the state's swap: 1 to -1 when the game thread drops a
// job still asking, 1 to the result when the thread finishes. Whoever sees the job last frees
// it and removes the mapping it made, so a mapping never outlives the session.
#include "net/net_local.h"
#include "net/net_portmap_local.h"

#include <arpa/inet.h>
#include <miniupnpc/upnpcommands.h>
#include <pthread.h>
#include <sys/select.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The job the game side holds, or null. The router thread works from its own argument and doesn't
// touch this pointer, so it needs no lock.
PortmapJob *RouterJob;
std::atomic<int32_t> Threads; // router threads still running

// At the program's end a thread still asking would be cut off with the mapping it may make
// meanwhile left on the router; the end waits for it (the asks take about 4 s at most).
void wait_for_threads()
{
    // 600 turns of 10 ms: after about 6 s the exit goes on even if a thread still runs.
    for (int i = 0; i < 600 && Threads.load() > 0; i++)
        usleep(10000);
}

// Undoes whatever mapping the method field records: 1 by UPnP, 2 by NAT-PMP, where a lifetime of 0
// asks for removal. With method 0 it does nothing. It talks to the router, so the calling thread
// may block.
void shut(PortmapJob *job)
{
    if (job->method == 2) {
        natpmp_t handle;
        if (initnatpmp(&handle, 0, 0) == 0) {
            natpmpresp_t answer;
            if (sendnewportmappingrequest(&handle, NATPMP_PROTOCOL_UDP, (uint16_t)job->local_port,
                                          (uint16_t)job->public_port, 0) >= 0)
                natpmp_answer(&handle, &answer);
            closenatpmp(&handle);
        }
    } else if (job->method == 1) {
        char port[16];
        std::snprintf(port, sizeof port, "%d", (int)job->public_port);
        UPNP_DeletePortMapping(job->urls.controlURL, job->data.first.servicetype, port, "UDP", nullptr);
        FreeUPNPUrls(&job->urls);
    }
    job->method = 0;
}

// The job is built by placement new in calloc's memory, so it takes an explicit destructor call
// and free, not delete.
void free_job(PortmapJob *job)
{
    job->~PortmapJob();
    std::free(job);
}

// Returns 2 when mapped, 5 when the router's own address can't be reached from the world, and 0 to
// let NAT-PMP try. On success the urls stay with the job, because shut needs the control URL; the
// other ways out free them here.
int32_t by_upnp(PortmapJob *job, int32_t *remembered)
{
    int error = 0;
    UPNPDev *devices = upnpDiscover(2000, nullptr, nullptr, 0, 0, 2, &error);
    if (!devices)
        return 0;
    char lan[64] = "", wan[64] = "";
    int32_t code = valid_igd(devices, &job->urls, &job->data, lan, wan);
    if (code == 0 || code == 3 || code == 4) {
        if (code != 0)
            FreeUPNPUrls(&job->urls);
        freeUPNPDevlist(devices);
        return 0;
    }
    if (code == 2 || !world_reaches(wan)) {
        FreeUPNPUrls(&job->urls);
        freeUPNPDevlist(devices);
        return 5;
    }
    char local[16];
    std::snprintf(local, sizeof local, "%d", (int)job->local_port);
    // Tries up to eight public ports, 47000 to 47007 for a base of 47000. Only answer 718 moves on
    // to the next port; another error ends the loop.
    for (int32_t i = 0; i < 8; i++) {
        char port[16];
        std::snprintf(port, sizeof port, "%d", (int)(job->base + i));
        int r = UPNP_AddPortMapping(job->urls.controlURL, job->data.first.servicetype, port, local, lan,
                                    "Zibbo Plom", "UDP", nullptr, "7200");
        // The same port is asked for once more, with a lease of 0 in place of 7200 seconds.
        if (r == 725)
            r = UPNP_AddPortMapping(job->urls.controlURL, job->data.first.servicetype, port, local, lan,
                                    "Zibbo Plom", "UDP", nullptr, "0");
        if (r == 0) {
            freeUPNPDevlist(devices);
            std::snprintf(job->address, sizeof job->address, "%s", wan);
            job->public_port = job->base + i;
            job->method = 1;
            return 2;
        }
        if (r != 718)
            break;
    }
    FreeUPNPUrls(&job->urls);
    freeUPNPDevlist(devices);
    *remembered = 4;
    return 0;
}

// The remembered value is what UPnP learned, 3 at first or 4 once a router was found but gave no
// port. It is returned when NAT-PMP doesn't answer, so the earlier finding isn't lost.
int32_t by_natpmp(PortmapJob *job, int32_t remembered)
{
    natpmp_t handle;
    if (initnatpmp(&handle, 0, 0) != 0)
        return remembered;
    natpmpresp_t answer;
    if (sendpublicaddressrequest(&handle) < 0 || !natpmp_answer(&handle, &answer)) {
        closenatpmp(&handle);
        return remembered;
    }
    char wan[64];
    inet_ntop(AF_INET, &answer.pnu.publicaddress.addr, wan, sizeof wan);
    if (!world_reaches(wan)) {
        closenatpmp(&handle);
        return 5;
    }
    int32_t result = 4;
    for (int32_t i = 0; i < 8; i++) {
        uint16_t want = (uint16_t)(job->base + i);
        if (sendnewportmappingrequest(&handle, NATPMP_PROTOCOL_UDP, (uint16_t)job->local_port, want, 7200) < 0 ||
            !natpmp_answer(&handle, &answer))
            break;
        uint16_t got = answer.pnu.newportmapping.mappedpublicport;
        // A NAT-PMP router may grant a different port from the one asked for. Only the exact port
        // is kept; another is given back with lifetime 0 below before the next is tried.
        if (got == want) {
            std::snprintf(job->address, sizeof job->address, "%s", wan);
            job->public_port = got;
            job->method = 2;
            result = 2;
            break;
        }
        if (sendnewportmappingrequest(&handle, NATPMP_PROTOCOL_UDP, (uint16_t)job->local_port, got, 0) >= 0)
            natpmp_answer(&handle, &answer);
    }
    closenatpmp(&handle);
    return result;
}

void *ask(void *arg)
{
    PortmapJob *job = (PortmapJob *)arg;
    int32_t result;
    if (job->pretend) {
        usleep(300000);
        std::snprintf(job->address, sizeof job->address, "%s", job->pretend == 5 ? "100.64.1.2" : "127.0.0.1");
        job->public_port = job->local_port;
        result = job->pretend;
    } else {
        int32_t remembered = 3;
        result = by_upnp(job, &remembered);
        if (result == 0)
            result = by_natpmp(job, remembered);
    }
    int32_t asking = 1;
    // The address, port and method are written before this swap, which publishes them. If it
    // fails, portmap_close has already set -1 and nobody else holds the job, so the thread removes
    // the mapping and frees it.
    if (!job->state.compare_exchange_strong(asking, result)) {
        if (!job->pretend)
            shut(job);
        free_job(job);
    }
    // Comes last, so that the wait at exit also covers the clean-up above.
    Threads--;
    return nullptr;
}

} // namespace

int32_t world_reaches(const char *address)
{
    unsigned a, b, c, d;
    char tail;
    if (!address || std::sscanf(address, "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) != 4 || a > 255 || b > 255 ||
        c > 255 || d > 255)
        return 0;
    if (a == 0 || a == 10 || a == 127)
        return 0;
    // The masks test whole ranges: 172.16 to 172.31 (20 & 0xF0 is 16, 32 & 0xF0 is 32) and 100.64
    // to 100.127.
    if ((a == 172 && (b & 0xF0) == 16) || (a == 192 && b == 168) || (a == 100 && (b & 0xC0) == 64) ||
        (a == 169 && b == 254))
        return 0;
    return 1;
}

int32_t valid_igd(UPNPDev *devices, UPNPUrls *urls, IGDdatas *data, char *lan, char *wan)
{
    // This miniupnpc answers 1 connected, 2 not connected, 3 not a router, and leaves the
    // router's own address to be asked for.
    int code = UPNP_GetValidIGD(devices, urls, data, lan, 64);
    wan[0] = 0;
    if (code == 1) {
        if (UPNP_GetExternalIPAddress(urls->controlURL, data->first.servicetype, wan) != 0)
            wan[0] = 0;
        return world_reaches(wan) || !wan[0] ? 1 : 2;
    }
    // Here 2 means connected but with an address the world can't reach, so the library's own 2 and
    // 3 move up to 3 and 4.
    return code == 2 ? 3 : code == 3 ? 4 : 0;
}

int32_t natpmp_answer(natpmp_t *handle, natpmpresp_t *response)
{
    uint64_t began = net_now();
    for (;;) {
        timeval wait;
        if (getnatpmprequesttimeout(handle, &wait) < 0)
            return 0;
        // Caps one wait at 250 ms, so the 1500 ms limit below is looked at often enough to hold.
        if (wait.tv_sec > 0 || wait.tv_usec > 250000) {
            wait.tv_sec = 0;
            wait.tv_usec = 250000;
        }
        // FD_SET on a descriptor of FD_SETSIZE or more would write outside the set.
        if (handle->s >= 0 && handle->s < FD_SETSIZE) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(handle->s, &readable);
            select(handle->s + 1, &readable, nullptr, nullptr, &wait);
        }
        int r = readnatpmpresponseorretry(handle, response);
        if (r >= 0)
            return 1;
        if (r != NATPMP_TRYAGAIN || net_now() - began >= 1500)
            return 0;
    }
}

// Drops the previous job first, so at most one is held. If memory or the thread can't be had,
// RouterJob stays null and portmap_state gives 0.
void portmap_open(int32_t local_port, int32_t base, int32_t pretend)
{
    portmap_close();
    void *room = std::calloc(1, sizeof(PortmapJob));
    if (!room)
        return;
    PortmapJob *job = new (room) PortmapJob();
    job->local_port = local_port;
    job->base = base;
    job->pretend = pretend;
    job->state = 1;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    static int32_t waits;
    if (!waits++)
        std::atexit(wait_for_threads);
    // Counted before the thread exists, because it may finish and count itself down before
    // pthread_create returns.
    Threads++;
    pthread_t thread;
    if (pthread_create(&thread, &attr, ask, job) != 0) {
        pthread_attr_destroy(&attr);
        Threads--;
        free_job(job);
        return;
    }
    pthread_attr_destroy(&attr);
    pthread_setname_np(thread, "router");
    // Storing the pointer after the start is fine: the thread frees the job only after finding -1,
    // which only portmap_close sets, and it gets there through this pointer.
    RouterJob = job;
}

void portmap_close()
{
    PortmapJob *job = RouterJob;
    RouterJob = nullptr;
    if (!job)
        return;
    int32_t asking = 1;
    // Success means the thread is still asking and now owns the job, which mustn't be touched
    // again here. Failure means the result is in, so this side cleans up.
    if (job->state.compare_exchange_strong(asking, -1))
        return; // the thread cleans up when it finishes
    if (!job->pretend)
        shut(job);
    free_job(job);
}

int32_t portmap_state()
{
    return RouterJob ? RouterJob->state.load() : 0;
}

const char *portmap_address()
{
    // While the state is 1 the thread may still be writing the address, so it isn't handed out.
    // The pointer is into the job and dies with portmap_close.
    return RouterJob && RouterJob->state.load() != 1 ? RouterJob->address : "";
}

int32_t portmap_port()
{
    return RouterJob && RouterJob->state.load() == 2 ? RouterJob->public_port : 0;
}
