#!/bin/sh
# A home router in network namespaces for the router tests: "up NAME DIR" makes NAME-c (a PC
# at 192.168.77.2 whose way out is 192.168.77.1) and NAME-r (the router, with the public
# address 86.12.200.3 on a line of its own) and starts miniupnpd (UPnP and NAT-PMP) in NAME-r,
# its files in DIR; "down NAME DIR" stops it and removes both. Needs root, miniupnpd and nft.
set -u
name=$1
dir=$2
case $3 in
up)
    ip netns add "$name-c" || exit 1
    ip netns add "$name-r" || exit 1
    ip link add "$name-a" type veth peer name "$name-b" || exit 1
    ip link set "$name-a" netns "$name-c"
    ip link set "$name-b" netns "$name-r"
    ip -n "$name-c" link set lo up
    ip -n "$name-r" link set lo up
    ip -n "$name-c" addr add 192.168.77.2/24 dev "$name-a"
    ip -n "$name-r" addr add 192.168.77.1/24 dev "$name-b"
    ip -n "$name-c" link set "$name-a" up
    ip -n "$name-r" link set "$name-b" up
    ip -n "$name-c" route add default via 192.168.77.1
    ip -n "$name-r" link add ext0 type veth peer name ext1
    ip -n "$name-r" link set ext1 up
    ip -n "$name-r" addr add 86.12.200.3/24 dev ext0
    ip -n "$name-r" link set ext0 up
    # the tables and chains miniupnpd fills with its mappings
    cat > "$dir/rules.nft" <<NFT
table inet filter {
    chain forward { type filter hook forward priority 0; policy accept; jump forwardUPnP; }
    chain forwardUPnP { }
    chain prerouting { type nat hook prerouting priority -100; policy accept; jump UPnP; }
    chain postrouting { type nat hook postrouting priority 100; policy accept; jump UPnP-Postrouting; }
    chain UPnP { }
    chain UPnP-Postrouting { }
}
NFT
    ip netns exec "$name-r" nft -f "$dir/rules.nft" || exit 1
    cat > "$dir/miniupnpd.conf" <<CONF
ext_ifname=ext0
listening_ip=$name-b
enable_natpmp=yes
enable_upnp=yes
secure_mode=no
upnp_table_name=filter
upnp_nat_table_name=filter
upnp_forward_chain=forwardUPnP
upnp_nat_chain=UPnP
upnp_nat_postrouting_chain=UPnP-Postrouting
system_uptime=yes
notify_interval=60
uuid=3d3cec3a-8cf0-11e0-98ee-001a6bd2d07b
allow 1024-65535 192.168.77.0/24 1024-65535
deny 0-65535 0.0.0.0/0 0-65535
CONF
    ip netns exec "$name-r" miniupnpd -f "$dir/miniupnpd.conf" -P "$dir/miniupnpd.pid" -d > "$dir/miniupnpd.log" 2>&1 &
    for i in $(seq 50); do
        [ -s "$dir/miniupnpd.pid" ] && exit 0
        sleep 0.1
    done
    exit 1
    ;;
down)
    [ -s "$dir/miniupnpd.pid" ] && kill "$(cat "$dir/miniupnpd.pid")" 2>/dev/null
    sleep 0.2
    ip netns del "$name-c" 2>/dev/null
    ip netns del "$name-r" 2>/dev/null
    exit 0
    ;;
esac
exit 2
