// The device's names, its depth-clamp feature and its largest texture, asked of Vulkan directly (SDL's GPU interface
// doesn't tell them): a short-lived instance of our own, released at once.
#include "render/gpu/gpu_names.h"

#include <vulkan/vulkan.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Keeps one answer for the whole process: the first gpu_names call runs look_up, which fills Names
// and sets Found, and later calls copy out the same result. Asked is set before the lookup, so a
// failed one isn't tried again; its caller gets 0 with empty texts and zero numbers. The lookup
// ranks the devices by type and reads the details of the best one only.
bool Asked;
int32_t Found;
GpuNames Names;

// The lowest rank is 1, so a device of any type beats the 0 that look_up starts from.
int32_t rank(VkPhysicalDeviceType type)
{
    switch (type) {
    case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return 5;
    case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return 4;
    case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: return 3;
    case VK_PHYSICAL_DEVICE_TYPE_CPU: return 2;
    default: return 1;
    }
}

void copy(char *to, size_t size, const char *from)
{
    std::snprintf(to, size, "%s", from);
}

void look_up()
{
    VkApplicationInfo app{};
    app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    app.pApplicationName = "Zibbo Plom";
    app.apiVersion = VK_API_VERSION_1_1;
    VkInstanceCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    info.pApplicationInfo = &app;
    VkInstance instance = VK_NULL_HANDLE;
    if (vkCreateInstance(&info, nullptr, &instance) != VK_SUCCESS)
        return;
    uint32_t count = 0;
    vkEnumeratePhysicalDevices(instance, &count, nullptr);
    VkPhysicalDevice devices[16];
    // The array holds 16 devices. With more present, the second call fills 16 and returns
    // VK_INCOMPLETE, which is positive, so the test for >= 0 accepts it and rejects the negative
    // error codes.
    if (count > 16)
        count = 16;
    if (count && vkEnumeratePhysicalDevices(instance, &count, devices) >= 0) {
        VkPhysicalDevice best = VK_NULL_HANDLE;
        int32_t best_rank = 0;
        for (uint32_t i = 0; i < count; i++) {
            VkPhysicalDeviceProperties p;
            vkGetPhysicalDeviceProperties(devices[i], &p);
            // Strictly greater: of two devices with equal rank the first one listed stays.
            if (rank(p.deviceType) > best_rank) {
                best_rank = rank(p.deviceType);
                best = devices[i];
            }
        }
        if (best) {
            VkPhysicalDeviceDriverProperties driver{};
            driver.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DRIVER_PROPERTIES;
            VkPhysicalDeviceProperties2 p2{};
            p2.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2;
            // Chained here, the driver block is filled by the same call as the properties.
            p2.pNext = &driver;
            vkGetPhysicalDeviceProperties2(best, &p2);
            copy(Names.device, sizeof Names.device, p2.properties.deviceName);
            copy(Names.driver, sizeof Names.driver, driver.driverName);
            copy(Names.info, sizeof Names.info, driver.driverInfo);
            uint32_t v = p2.properties.driverVersion;
            // Split by Vulkan's own packing, so 4202497 reads "1.2.1".
            std::snprintf(Names.version, sizeof Names.version, "%u.%u.%u", VK_VERSION_MAJOR(v), VK_VERSION_MINOR(v),
                          VK_VERSION_PATCH(v));
            VkPhysicalDeviceFeatures features;
            vkGetPhysicalDeviceFeatures(best, &features);
            Names.depth_clamp = features.depthClamp ? 1 : 0;
            const uint32_t largest = p2.properties.limits.maxImageDimension2D;
            // Capped first, so a huge unsigned limit can't turn negative in the cast.
            Names.max_size = largest > INT32_MAX ? INT32_MAX : (int32_t)largest;
            Found = 1;
        }
    }
    vkDestroyInstance(instance, nullptr);
}

} // namespace

int32_t gpu_names(GpuNames *out)
{
    if (!Asked) {
        Asked = true;
        look_up();
    }
    *out = Names;
    return Found;
}
