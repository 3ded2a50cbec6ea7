# Bash completion for tarvelo-cli: its commands, each command's options, and file names wherever
# a file is read or written. Numbers (--levels, --level, --scale) are the user's to type.
# Sourced by bash-completion, so it starts with no interpreter line.

_tarvelo_cli_options() {
    case $1 in
    info | diff) echo --json ;;
    export) echo -o --output --levels --force ;;
    import) echo --dry-run --any-file --json ;;
    patch) echo -o --output --ips --notes --force ;;
    apply) echo -o --output --force ;;
    checksum) echo --fix --any-file ;;
    render) echo --level --all -o --output --scale --force ;;
    *) return 1 ;;
    esac
}

_tarvelo_cli_files() {
    # -o filenames quotes what it offers and marks folders; it exists only inside a completion.
    compopt -o filenames 2>/dev/null
    local IFS=$'\n'
    COMPREPLY=($(compgen -f -- "$1"))
}

_tarvelo_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "-h --help --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "info export import diff patch apply checksum render" -- "$cur"))
        fi
        return 0
    fi
    local options
    options=$(_tarvelo_cli_options "${COMP_WORDS[1]}") || return 0
    case $prev in
    --levels | --level | --scale) return 0 ;;
    -o | --output | --notes)
        _tarvelo_cli_files "$cur"
        return 0
        ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options -q --quiet -h --help" -- "$cur"))
    else
        _tarvelo_cli_files "$cur"
    fi
    return 0
}
complete -F _tarvelo_cli tarvelo-cli
