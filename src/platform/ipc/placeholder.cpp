namespace placeholder_platform_ipc {}
