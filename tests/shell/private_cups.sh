# A CUPS server of the test's own: its configuration, spool and logs under the
# work directory, a local socket instead of port 631, and a cups-pdf queue as
# its default printer. Needs root: cupsd runs the cups-pdf backend as root.
# Sourced after window_fixture.sh.
# shellcheck shell=bash
# work_dir, fail, wait_until, cleanup_commands and x_session_run come from
# window_fixture.sh; pdf_file and submitted_file are for the sourcing script.
# shellcheck disable=SC2154,SC2034

# cupsd_answers: the scheduler serves a request on its socket. (lpstat -r only
# tries to connect, and prints "scheduler is not running" with status 0.)
cupsd_answers() { timeout 5 cupsctl -h "$CUPS_SERVER" >/dev/null 2>&1; }

# Sets CUPS_SERVER (exported, so the program's CUPS client asks this server),
# cupsd_pid, cups_queue and pdf_dir.
start_private_cups() {
  local tool conf="$work_dir/cups/etc"
  for tool in cupsd cupsctl lpadmin lpstat pdfinfo pdftoppm; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.txt)"
  done
  [ -x /usr/lib/cups/backend/cups-pdf ] || fail "the cups-pdf backend is missing (printer-driver-cups-pdf)"
  mkdir -p "$conf" "$work_dir/cups/spool/tmp" "$work_dir/cups/cache" "$work_dir/cups/state" \
    "$work_dir/cups/log" "$work_dir/pdf"
  # Filters run as the unprivileged user lp and read the spool.
  chmod -R 755 "$work_dir/cups" "$work_dir/pdf"
  chmod 1777 "$work_dir/cups/spool/tmp"
  cat >"$conf/cups-files.conf" <<CONF
SystemGroup root
ServerRoot $conf
RequestRoot $work_dir/cups/spool
TempDir $work_dir/cups/spool/tmp
CacheDir $work_dir/cups/cache
StateDir $work_dir/cups/state
ErrorLog $work_dir/cups/log/error_log
AccessLog $work_dir/cups/log/access_log
PageLog $work_dir/cups/log/page_log
Printcap $work_dir/cups/printcap
CONF
  cat >"$conf/cupsd.conf" <<CONF
Listen $work_dir/cups/cups.sock
LogLevel info
Browsing No
WebInterface No
# The documents stay in the spool, as the program sent them, for the tests.
PreserveJobFiles Yes
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  x_session_run cupsd -f -c "$conf/cupsd.conf" -s "$conf/cups-files.conf" \
    >"$work_dir/cups/log/cupsd.out" 2>&1
  cupsd_pid=${x_session_pids[-1]}
  # A test may stop cupsd; stopped, it would not end on the TERM of the cleanup.
  cleanup_commands+=("kill -CONT $cupsd_pid 2>/dev/null")
  export CUPS_SERVER="$work_dir/cups/cups.sock"
  wait_until 15 cupsd_answers ||
    fail "cupsd did not answer on $CUPS_SERVER within 15 s: $(cat "$work_dir/cups/log/"*)"

  # cups-pdf reads /etc/cups/cups-pdf-QUEUE.conf for a queue whose device URI
  # is cups-pdf:/QUEUE: its own copy of the settings with the output here.
  cups_queue="wiretools_test_$$_$RANDOM"
  sed "s|^Out .*|Out $work_dir/pdf|" /etc/cups/cups-pdf.conf >"/etc/cups/cups-pdf-$cups_queue.conf"
  cleanup_commands+=("rm -f '/etc/cups/cups-pdf-$cups_queue.conf'")
  pdf_dir="$work_dir/pdf"
  lpadmin -p "$cups_queue" -v "cups-pdf:/$cups_queue" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E \
    2>"$work_dir/cups/log/lpadmin.out" || fail "lpadmin: $(cat "$work_dir/cups/log/lpadmin.out")"
  lpadmin -d "$cups_queue" || fail "could not make $cups_queue the default printer"
  lpstat -d | grep -q -F "$cups_queue" || fail "$cups_queue is not the default printer"
}

# The document of the first job as the program handed it to cupsd; sets
# submitted_file.
job_submitted() {
  submitted_file=$(find "$work_dir/cups/spool" -maxdepth 1 -name 'd*-001' | head -n1)
  [ -n "$submitted_file" ]
}

# The finished PDF: one file in pdf_dir whose size has settled; sets pdf_file.
pdf_written() {
  local files
  files=$(find "$pdf_dir" -maxdepth 1 -name '*.pdf' -size +0 | head -n1)
  [ -n "$files" ] || return 1
  lpstat -o "$cups_queue" 2>/dev/null | grep -q . && return 1
  pdf_file=$files
}
