#!/usr/bin/env bash
# Screenshots of the real program under Xvfb: each tab, the list window, the
# plan window (IPv4, then IPv6), the aggregation windows and the plan editor
# on a plan of both families, into doc/screenshots/. Run from the repository's root after a build.
# SCALE (1, 1.5, 2...) renders at another scale factor.
set -euo pipefail
binary=${1:-build/bin/ventrolis}
out=${2:-doc/screenshots}
scale=${SCALE:-1}
mkdir -p "$out"

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$XDG_CONFIG_HOME"' EXIT
export DISPLAY=$display QT_SCALE_FACTOR=$scale
# Settings of their own: the windows as a first run shows them, whatever the
# user last chose.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
sleep 1

"$binary" &
app=$!
main=$(xdotool search --sync --onlyvisible --name '^Ventrolis$' | head -n 1)
sleep 0.5

click() { # window-relative point in unscaled pixels
  xdotool mousemove --window "$main" "$(awk "BEGIN{print int($1*$scale)}")" "$(awk "BEGIN{print int($2*$scale)}")" click 1
  sleep 0.4
}
suffix=$([ "$scale" = 1 ] && echo "" || echo "-x$scale")
tabs=(57 184 292 347 380 427)
names=(masque sous-reseaux convertisseurs plan ipv6 a-propos)
for i in 0 1 2 5; do
  click "${tabs[$i]}" 11
  import -window "$main" "$out/${names[$i]}$suffix.png"
done

# The IPv6 tab describing a link-local address typed with its zone: its
# interface identifier is a modified EUI-64, whose MAC it shows.
click "${tabs[4]}" 11
click 260 59   # the address field
xdotool key ctrl+a
xdotool type --delay 20 "fe80::211:22ff:fe33:4455%eth0/64"
xdotool key Return
sleep 0.4
import -window "$main" "$out/${names[4]}$suffix.png"

# The 4,294,967,296 /64s of a /32 in the list window, which holds none of them.
click 260 59
xdotool key ctrl+a
xdotool type --delay 20 "2001:db8::/32"
xdotool key Return
sleep 0.4
click 197 388  # "Lister les sous-réseaux", at its /64 default
list6=$(xdotool search --sync --onlyvisible --name '^Liste des sous-réseaux /64 du réseau 2001:db8::/32' | head -n 1)
sleep 0.5
xdotool windowfocus --sync "$list6" key ctrl+End
sleep 0.4
import -window "$list6" "$out/liste6$suffix.png"
xdotool windowfocus --sync "$list6" key Escape
sleep 0.3

# Qt's own context menu of the host count's field, in French: the screen
# around the window, since the menu is a window of its own.
click "${tabs[0]}" 11
xdotool mousemove --window "$main" "$(awk "BEGIN{print int(330*$scale)}")" "$(awk "BEGIN{print int(190*$scale)}")" click 3
sleep 0.6
eval "$(xdotool getwindowgeometry --shell "$main")"
import -window root -crop "$((WIDTH + $(awk "BEGIN{print int(220*$scale)}")))x$HEIGHT+$X+$Y" +repage "$out/menu$suffix.png"
xdotool key Escape
sleep 0.3

click 76 388   # "Lister les sous-réseaux"
list=$(xdotool search --sync --onlyvisible --name '^Liste des sous-réseaux du réseau' | head -n 1)
sleep 0.5
import -window "$list" "$out/liste$suffix.png"
escape() { # the window's own Escape, given to it as the focused window
  xdotool windowfocus --sync "$1" key Escape
  sleep 0.3
}
escape "$list"

# The plan tab with its needs typed line by line, then the plan window.
typelines() { # one argument per line of the focused box
  for line in "$@"; do
    xdotool type --delay 30 "$line"
    sleep 0.1
    xdotool key Return
    sleep 0.1
  done
}
click "${tabs[3]}" 11
click 382 70   # the prefix: the start-up /28 is too small for these needs
xdotool key ctrl+a
xdotool type 24
click 200 200
typelines "Administration 50" "Ventes;20" "Atelier=10" "Liaison 2"
import -window "$main" "$out/plan$suffix.png"
click 57 390   # "Planifier"
plan=$(xdotool search --sync --onlyvisible --name "^Plan d'adressage de" | head -n 1)
sleep 0.5
import -window "$plan" "$out/plan-fenetre$suffix.png"
escape "$plan"

# The same tab on IPv6: the family's button, the network in one field, needs
# of /64s, a block and a link; then its plan window.
click 132 70   # "IPv6"
click 294 70   # the IPv6 network
xdotool key ctrl+a
xdotool type "2001:db8:0:100::/56"
click 200 200
xdotool key ctrl+a Delete
typelines "Wifi 12" "LAN;3" "DMZ /62" "R1 lien"
click 57 390   # "Planifier"
plan6=$(xdotool search --sync --onlyvisible --name "^Plan d'adressage de 2001" | head -n 1)
sleep 0.5
import -window "$plan6" "$out/plan6$suffix.png"
escape "$plan6"
click 78 70    # back to "IPv4"

# The aggregation window: the covering network, then the summary.
click 162 390   # "Agréger…"
aggregate=$(xdotool search --sync --onlyvisible --name '^Agrégation$' | head -n 1)
xdotool mousemove --window "$aggregate" 200 150 click 1
typelines 192.168.0.0/24 192.168.1.0/24 192.168.2.0/25 192.168.2.128/25 192.168.3.7
xdotool key alt+e
sleep 0.8
import -window "$aggregate" "$out/agregation$suffix.png"
xdotool key alt+r
summary=$(xdotool search --sync --onlyvisible --name '^Résumé des entrées$' | head -n 1)
sleep 0.5
import -window "$summary" "$out/resume$suffix.png"

# The training window: series 4821 at level 2, its first exercise answered
# with two of the mistakes it knows, marked, and its solution.
escape "$summary"
escape "$aggregate"
xdotool windowfocus --sync "$main"
click "${tabs[2]}" 11
click 76 388   # "Entraînement…"
training=$(xdotool search --sync --onlyvisible --name '^Entraînement$' | head -n 1)
sleep 0.5
xdotool windowfocus --sync "$training" key alt+g ctrl+a
xdotool type "4821"
xdotool key alt+n Down alt+x ctrl+a
xdotool type "13"
xdotool key alt+u
sleep 0.5
xdotool type "14.136.44.96"
xdotool key Tab
xdotool type "14.136.44.96"
xdotool key ctrl+Return alt+s
sleep 0.5
import -window "$training" "$out/entrainement$suffix.png"
escape "$training"

# The plan editor on a site's plan, both families, blocks within blocks, the
# values a team keeps; opened by « Ouvrir un plan… » on the Plan tab, its
# file typed in the dialog; then a container selected for the map.
plans=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$plans"' EXIT
python3 - "$plans/site.vplan" <<'PLAN'
import json, sys
def block(prefix, name=None, **values):
    b = {"prefixe": prefix}
    if name: b["nom"] = name
    b.update(values)
    return b
lans = [block("10.20.0.0/26", "Accueil", vlan=11, passerelle="10.20.0.1", dhcp=[["10.20.0.10", "10.20.0.60"]]),
        block("10.20.0.64/26", "Direction", vlan=12, passerelle="10.20.0.65"),
        block("10.20.0.128/26", "Comptabilité", etat="prevu", vlan=13)]
ipv4 = block("10.20.0.0/16", "Siège", blocs=[
    block("10.20.0.0/24", "Bureaux", vlan=10, blocs=lans),
    block("10.20.1.0/25", "Wifi invités", vlan=20, passerelle="10.20.1.1", dhcp=[["10.20.1.10", "10.20.1.120"]],
          note="Portail captif\nRenouveler le certificat en mars"),
    block("10.20.1.128/26", "Serveurs", vlan=30, passerelle="10.20.1.129", reservees=[["10.20.1.130", "10.20.1.140"]]),
    block("10.20.1.192/27", "Imprimantes", vlan=40),
    block("10.20.2.0/24", "Téléphonie", etat="reserve"),
    block("10.20.4.0/22", "Ancien réseau", etat="obsolete")])
ipv6 = block("2001:db8:100::/48", "Siège IPv6", blocs=[
    block("2001:db8:100::/52", "Bureaux", vlan=10, blocs=[block("2001:db8:100::/56", "Étage 1"),
                                                           block("2001:db8:100:100::/56", "Étage 2")]),
    block("2001:db8:100:1000::/52", "Wifi", vlan=20),
    block("2001:db8:100:f000::/52", "Laboratoire", etat="prevu")])
json.dump({"format": "ventrolis-plan", "version": 1, "titre": "Siège de Lyon", "reseaux": [ipv4, ipv6]},
          open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False, indent=2)
PLAN
"$binary" --verifier "$plans/site.vplan"
click "${tabs[3]}" 11
click 346 350  # « Ouvrir un plan… »
dialog=$(xdotool search --sync --onlyvisible --name '^Ouvrir un plan$' | head -n 1)
sleep 0.5
xdotool windowfocus --sync "$dialog" key ctrl+a
xdotool type --delay 10 "$plans/site.vplan"
xdotool key Return
editor=$(xdotool search --sync --onlyvisible --name 'Éditeur de plan$' | head -n 1)
sleep 0.8
xdotool windowsize "$editor" "$(awk "BEGIN{print int(1180*$scale)}")" "$(awk "BEGIN{print int(560*$scale)}")"
sleep 0.3
xdotool windowfocus --sync "$editor" key ctrl+f
sleep 0.4
xdotool type --delay 10 "10.20.0.0/24"
xdotool key Return
sleep 0.3
xdotool key Right
sleep 0.5
import -window "$editor" "$out/editeur$suffix.png"
echo "screenshots in $out"
