# bash completion for BillPrintQZMW: the options of a single run after its
# three arguments, those of a batch after --batch ARG2 ARG3, files and folders
# for the options that name them, and the CUPS queues for --printer.

# The queues of the print server, when lpstat is installed. A server that does
# not answer must not hold up the shell: it gets two seconds.
_BillPrintQZMW_printers()
{
    type -P lpstat >/dev/null 2>&1 || return 0
    local queues
    queues=$(timeout 2 lpstat -e 2>/dev/null)
    mapfile -t COMPREPLY < <(compgen -W "$queues" -- "$1")
}

_BillPrintQZMW_files()
{
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$1")
}

_BillPrintQZMW_folders()
{
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$1")
}

# The options of `$@` that are not on the command line yet (each is taken once).
_BillPrintQZMW_unused()
{
    local option word unused=()
    for option in "$@"; do
        for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
            [[ $word == "$option" ]] && continue 2
        done
        unused+=("$option")
    done
    echo "${unused[*]}"
}

_BillPrintQZMW()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    COMPREPLY=()

    if [[ ${COMP_WORDS[1]} == --batch && $COMP_CWORD -gt 1 ]]; then
        # --batch ARG2 ARG3, or --batch --help; ARG2 and ARG3 are free text.
        if ((COMP_CWORD == 2)); then
            [[ $cur == -* ]] && mapfile -t COMPREPLY < <(compgen -W "--help" -- "$cur")
            return 0
        fi
        ((COMP_CWORD == 3)) && return 0
        case $prev in
            --pdf-dir) _BillPrintQZMW_folders "$cur"; return 0 ;;
            --report | --files-from) _BillPrintQZMW_files "$cur"; return 0 ;;
            --printer) _BillPrintQZMW_printers "$cur"; return 0 ;;
            --jobs | --max-queued | --shard) return 0 ;;
        esac
        if [[ $cur == -* ]]; then
            local options
            options=$(_BillPrintQZMW_unused --pdf-dir --encrypt --printer --max-queued --jobs --report --files-from --null --shard)
            mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        else
            _BillPrintQZMW_files "$cur" # bill data files and folders of them
        fi
        return 0
    fi

    # FILE ARG2 ARG3 [options], or --help, --version, --batch.
    if ((COMP_CWORD == 1)); then
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "--batch --help --version" -- "$cur")
        else
            _BillPrintQZMW_files "$cur"
        fi
        return 0
    fi
    ((COMP_CWORD <= 3)) && return 0
    case $prev in
        --pdf) _BillPrintQZMW_files "$cur"; return 0 ;;
        --printer) _BillPrintQZMW_printers "$cur"; return 0 ;;
    esac
    local options
    options=$(_BillPrintQZMW_unused --pdf --encrypt --printer --dump)
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    return 0
}

complete -F _BillPrintQZMW BillPrintQZMW
