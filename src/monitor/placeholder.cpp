namespace placeholder_monitor {}
